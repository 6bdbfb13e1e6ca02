// The one-key overlay questions of the stretch screens.
#pragma once

#include <string_view>

namespace contrast {

enum class OverlayAnswer { OVERLAY, REPLACE, CANCELLED };

inline constexpr std::string_view OVERLAY_STRETCH_QUESTION = "Do you want to overlay this stretch [y/n] ?";
inline constexpr int OVERLAY_STRETCH_ANSWER_COLUMN = 61;
inline constexpr std::string_view SAVE_OVERLAY_QUESTION = "Do you want this saved as an overlay [y/n] ?";
inline constexpr int SAVE_OVERLAY_ANSWER_COLUMN = 62;

// Clears the status rows and asks at row 23 until Y, y, N, n or Esc.
void ask_overlay(std::string_view question, int answer_column, OverlayAnswer& answer);

}  // namespace contrast
