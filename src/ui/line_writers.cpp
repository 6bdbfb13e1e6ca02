// The line writers: whole image lines, or the LUT bar, through a colour table in write mode 2.
#include <cassert>
#include <cstdint>

#include "platform/machine.h"
#include "ui/current_pc.h"
#include "ui/screen.h"

namespace ui {

void draw_groups(int page, int row_offset, int byte_column, ColourTable table, int groups, const uint8_t* source) {
    assert(byte_column + groups <= pc::EGA_ROW_BYTES && "the groups fit in the row");
    pc::VideoAdapter& video = current_pc().video;
    int offset = row_offset + byte_column;
    for (int g = 0; g < groups; ++g, ++offset) {
        // Write mode 2 paints only the pixel under the mask; the byte's others keep their colour.
        for (int k = 0; k < 8; ++k) {
            video.set_bit_mask(static_cast<uint8_t>(0x80 >> k));
            video.write_byte(page, offset, table[*source++]);
        }
    }
}

void draw_pixels(int page, int x, int row_offset, ColourTable table, int count, const uint8_t* source) {
    assert(count >= 1 && x >= 0 && x + count <= pc::EGA_WIDTH_PX && "the pixels fit in the row");
    pc::VideoAdapter& video = current_pc().video;
    int offset = row_offset + x / 8;
    int bit = x % 8;
    for (int i = 0; i < count; ++i) {
        video.set_bit_mask(static_cast<uint8_t>(0x80 >> bit));
        video.write_byte(page, offset, table[source[i]]);
        if (++bit == 8) {
            bit = 0;
            ++offset;
        }
    }
}

void draw_lut_bar(int page, int byte_column, int row_offset, ColourTable table) {
    assert(row_offset >= 255 * pc::EGA_ROW_BYTES && "the bar's top row lies on the page");
    pc::VideoAdapter& video = current_pc().video;
    // All 16 pixels of each row, whatever mask a line writer left behind.
    video.set_bit_mask(0xFF);
    for (int v = 0; v < 256; ++v) {
        const int offset = row_offset - v * pc::EGA_ROW_BYTES + byte_column;
        const uint8_t colour = table[static_cast<size_t>(v)];
        video.write_byte(page, offset, colour);
        video.write_byte(page, offset + 1, colour);
    }
}

}  // namespace ui
