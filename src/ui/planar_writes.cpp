// Write modes, page clearing and the single-pixel writes of the planar 640 x 350 mode.
#include <cassert>
#include <cstdint>

#include "platform/machine.h"
#include "ui/current_pc.h"
#include "ui/screen.h"

namespace ui {

namespace {

constexpr int PAGE_BYTES = pc::EGA_HEIGHT_PX * pc::EGA_ROW_BYTES;
constexpr uint8_t ALL_PLANES = 0x0F;

uint8_t pixel_bit(int x) {
    return static_cast<uint8_t>(0x80 >> (x % 8));
}

// Clears the pixel in every plane and sets it in the planes of colour. Write mode 0:
// the pixel under the mask takes the written byte's bit in each enabled plane.
void write_pixel(int page, int offset, uint8_t bit, uint8_t colour) {
    pc::VideoAdapter& video = current_pc().video;
    video.set_bit_mask(bit);
    video.set_map_mask(ALL_PLANES);
    video.write_byte(page, offset, 0x00);
    if (colour != 0) {
        video.set_map_mask(colour & ALL_PLANES);
        video.write_byte(page, offset, 0xFF);
    }
    video.set_map_mask(ALL_PLANES);
    video.set_bit_mask(0xFF);
}

}  // namespace

void set_write_mode_2() {
    current_pc().video.set_write_mode(2);
}

void set_pixel_mask(uint8_t mask) {
    current_pc().video.set_bit_mask(mask);
}

void reset_write_mode() {
    pc::VideoAdapter& video = current_pc().video;
    video.set_bit_mask(0xFF);
    video.set_write_mode(0);
}

void clear_graphics_page_0() {
    pc::VideoAdapter& video = current_pc().video;
    for (int offset = 0; offset < PAGE_BYTES; ++offset) video.write_byte(0, offset, 0);
    // The text written on the page went with its pixels.
    video.clear_text_shadow(0, 0, pc::TEXT_ROWS - 1);
}

void fill_bytes(int page, int row_offset, int byte_column, int count, uint8_t value) {
    assert(row_offset + byte_column + count <= PAGE_BYTES && "the bytes lie on the page");
    pc::VideoAdapter& video = current_pc().video;
    const int start = row_offset + byte_column;
    for (int i = 0; i < count; ++i) video.write_byte(page, start + i, value);
}

void set_pixel(int page, int x, int row_offset, uint8_t colour) {
    assert(x >= 0 && x < pc::EGA_WIDTH_PX && "the pixel lies on the page");
    write_pixel(page, row_offset + x / 8, pixel_bit(x), colour);
}

void mark_pixel(int page, int x, int row_offset, uint8_t colour, uint8_t& old_colour) {
    assert(x >= 0 && x < pc::EGA_WIDTH_PX && "the pixel lies on the page");
    pc::VideoAdapter& video = current_pc().video;
    const int offset = row_offset + x / 8;
    const int shift = 7 - x % 8;
    // Plane 3 first, so that its bit ends as bit 3 of the colour.
    uint8_t present = 0;
    for (int plane = 3; plane >= 0; --plane) {
        video.set_read_map(plane);
        present = static_cast<uint8_t>((present << 1) | ((video.read_byte(page, offset) >> shift) & 1));
    }
    old_colour = present;
    // A mark brighter than the pixel shows as itself, otherwise as black, so it is seen on either.
    write_pixel(page, offset, pixel_bit(x), colour > present ? colour : uint8_t{0});
}

}  // namespace ui
