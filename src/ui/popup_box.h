// The pop-up box the menus and dialogs open: it spans columns 15 ... 63 of the
// text screen, and the texts inside it start at column 17.
#pragma once

#include <cstdint>

#include "ui/dialog.h"

namespace ui {

inline constexpr int16_t POPUP_LEFT_COLUMN = 15;
inline constexpr int16_t POPUP_RIGHT_COLUMN = 63;
inline constexpr int POPUP_TEXT_COLUMN = 17;

// The pop-up box on page 0 over rows top ... bottom.
constexpr BoxRecord popup_box(int top, int bottom, AttrWord attribute) {
    return BoxRecord{0,
                     POPUP_LEFT_COLUMN,
                     static_cast<int16_t>(top),
                     POPUP_RIGHT_COLUMN,
                     static_cast<int16_t>(bottom),
                     static_cast<int16_t>(attribute)};
}

}  // namespace ui
