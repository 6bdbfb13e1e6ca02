// The one progress line of the file engines and the processing commands.
#pragma once

#include <string_view>

#include "ui/popup_box.h"

namespace ui {

inline constexpr int PROGRESS_ROW = 18;
inline constexpr int PROGRESS_COLUMN = POPUP_TEXT_COLUMN;
inline constexpr int PROGRESS_LENGTH = 36;

// text as a 36-character field at row 18, column 17 of page 0, attribute 46,
// blank-filled or cut, with the cursor behind it.
void show_progress(std::string_view text);

}  // namespace ui
