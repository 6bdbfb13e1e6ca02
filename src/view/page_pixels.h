// A pixel write that also gives back the colour the pixel had, for the lines and
// outlines that must be taken away again.
#pragma once

#include <cstdint>

#include "ui/screen.h"

namespace view {

// The old colour is read as the marker reads it, then the pixel is set plainly:
// no contrast rule.
inline uint8_t swap_pixel(int page, int x, int row_offset, uint8_t colour) {
    uint8_t old_colour = 0;
    ui::mark_pixel(page, x, row_offset, colour, old_colour);
    ui::set_pixel(page, x, row_offset, colour);
    return old_colour;
}

}  // namespace view
