#include "view/zoom_lines.h"

#include <cassert>

#include "ui/screen.h"

namespace view {

namespace {

// X screen pixels per source pixel, 8 / X source pixels per byte: the mask of
// source pixel k inside its byte covers X bits from the left.
void draw_replicated(int page, int row_offset, int byte_column, const image::Lut& LUT, int x_zoom, int groups,
                     const uint8_t* source) {
    const int per_byte = 8 / x_zoom;
    const auto first_mask = static_cast<uint8_t>(0xFF << (8 - x_zoom));
    const int bytes = groups * x_zoom;
    for (int byte = 0; byte < bytes; ++byte) {
        for (int k = 0; k < per_byte; ++k) {
            ui::set_pixel_mask(static_cast<uint8_t>(first_mask >> (k * x_zoom)));
            ui::fill_bytes(page, row_offset, byte_column + byte, 1, LUT[source[byte * per_byte + k]]);
        }
    }
    ui::set_pixel_mask(0xFF);
}

}  // namespace

void draw_zoomed_line(int page, int row_offset, int byte_column, const image::Lut& LUT, int x_zoom, int groups,
                      int width_px, const uint8_t* source) {
    switch (x_zoom) {
        case 1:
            ui::draw_groups(page, row_offset, byte_column, LUT, groups, source);
            break;
        case 2:
        case 4:
            draw_replicated(page, row_offset, byte_column, LUT, x_zoom, groups, source);
            break;
        default:
            assert(x_zoom == 8 && "the horizontal magnification is 1, 2, 4 or 8");
            // A whole byte per source pixel.
            ui::set_pixel_mask(0xFF);
            for (int i = 0; i < width_px; ++i) ui::fill_bytes(page, row_offset, byte_column + i, 1, LUT[source[i]]);
            break;
    }
}

}  // namespace view
