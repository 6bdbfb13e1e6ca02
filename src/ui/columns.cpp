// One-pixel-wide vertical columns of the histogram plots and bars, from a start row upward.
#include <cassert>
#include <cstdint>

#include "platform/machine.h"
#include "ui/current_pc.h"
#include "ui/screen.h"

namespace ui {

namespace {

// Paints length + 1 pixels of column x upward from the start row: the lowest in
// first_colour, the others in colour.
void paint_column(int page, int x, int row_offset, int length, uint8_t first_colour, uint8_t colour) {
    assert(x >= 0 && x < pc::EGA_WIDTH_PX && length >= 0 && row_offset >= length * pc::EGA_ROW_BYTES &&
           "the column lies on the page");
    pc::VideoAdapter& video = current_pc().video;
    set_write_mode_2();
    set_pixel_mask(static_cast<uint8_t>(0x80 >> (x % 8)));
    int offset = row_offset + x / 8;
    video.write_byte(page, offset, first_colour);
    for (int i = 1; i <= length; ++i) {
        offset -= pc::EGA_ROW_BYTES;
        video.write_byte(page, offset, colour);
    }
    reset_write_mode();
}

}  // namespace

void draw_column(int index, int x, int row_offset, int length, std::span<const uint8_t> colours) {
    assert(index >= 0 && static_cast<size_t>(index) < colours.size() && "the colour index is in the table");
    const uint8_t colour = colours[static_cast<size_t>(index)];
    paint_column(0, x, row_offset, length, colour, colour);
}

void draw_two_colour_column_page_0(int x, int row_offset, int length, const std::array<uint8_t, 2>& pair) {
    paint_column(0, x, row_offset, length, pair[0], pair[1]);
}

void draw_two_colour_column_page_1(int x, int row_offset, int length, const std::array<uint8_t, 2>& pair) {
    paint_column(1, x, row_offset, length, pair[0], pair[1]);
}

}  // namespace ui
