// The four zoomed line writers: each source pixel becomes 1, 2, 4 or 8 screen
// pixels of one row, in colour LUT[value]. They need write mode 2.
#pragma once

#include <cstdint>

#include "image/shared_state.h"

namespace view {

// groups: groups of 8 source pixels (X = 1, 2, 4); X = 8 writes one byte for
// each of width_px source pixels instead.
void draw_zoomed_line(int page, int row_offset, int byte_column, const image::Lut& LUT, int x_zoom, int groups,
                      int width_px, const uint8_t* source);

}  // namespace view
