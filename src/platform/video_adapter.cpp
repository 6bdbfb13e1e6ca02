// Modes, pages, the text cursor and the planar memory of mode 0x10.
//
// The planes are held chunky: one byte per pixel whose bits 0-3 are planes 0-3.
// Reads and writes go through the same map mask, read map, write mode and bit mask
// as on the real adapter, so the visible results of planar code are the same.
#include "platform/video_adapter.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace pc {

namespace {

constexpr int PAGE_BYTES = EGA_ROW_BYTES * EGA_HEIGHT_PX;
constexpr size_t TEXT_PAGE_CELLS = TEXT_ROWS * TEXT_COLUMNS;

}  // namespace

VideoAdapter::VideoAdapter(AdapterKind kind)
    : kind_(kind),
      text_(TEXT_PAGES * TEXT_PAGE_CELLS),
      shadow_((EGA_PAGES + 1) * TEXT_PAGE_CELLS),
      chunky_256_(VGA256_WIDTH_PX * VGA256_HEIGHT_PX) {
    for (auto& page : planar_) page.assign(EGA_WIDTH_PX * EGA_HEIGHT_PX, 0);
    set_mode(3);
}

bool VideoAdapter::set_mode(uint8_t mode) {
    const uint8_t base = mode & static_cast<uint8_t>(~MODE_KEEP_MEMORY);
    if (base != 3 && base != 0x10 && base != 0x13) return false;
    if (base == 0x13 && kind_ == AdapterKind::EGA) return false;
    mode_ = base;
    display_page_ = 0;
    // The BIOS puts every cursor home and the graphics controller in its reset state.
    cursor_row_.fill(0);
    cursor_column_.fill(0);
    cursor_start_ = 6;
    cursor_end_ = 7;
    map_mask_ = 15;
    read_map_ = 0;
    write_mode_ = 0;
    bit_mask_ = 0xFF;
    load_defaults();
    if ((mode & MODE_KEEP_MEMORY) == 0) clear_memory();
    ++generation_;
    return true;
}

void VideoAdapter::clear_memory() {
    const TextCell blank_graphics{0x20, 0x00};
    switch (mode_) {
        case 3:
            std::fill(text_.begin(), text_.end(), TextCell{0x20, 0x07});
            break;
        case 0x10:
            for (auto& page : planar_) std::fill(page.begin(), page.end(), uint8_t{0});
            std::fill(shadow_.begin(), shadow_.begin() + EGA_PAGES * TEXT_PAGE_CELLS, blank_graphics);
            break;
        default:
            std::fill(chunky_256_.begin(), chunky_256_.end(), uint8_t{0});
            std::fill(shadow_.begin() + EGA_PAGES * TEXT_PAGE_CELLS, shadow_.end(), blank_graphics);
            break;
    }
}

void VideoAdapter::set_display_page(int page) {
    assert(page >= 0 && page < TEXT_PAGES && "display page out of range");
    // Mode 0x10 has two pages and mode 0x13 one; the BIOS ignores others.
    if (mode_ == 0x10 && page >= EGA_PAGES) return;
    if (mode_ == 0x13 && page != 0) return;
    display_page_ = page;
    ++generation_;
}

void VideoAdapter::set_cursor_shape(uint8_t start_line, uint8_t end_line) {
    cursor_start_ = start_line;
    cursor_end_ = end_line;
    ++generation_;
}

bool VideoAdapter::cursor_visible() const {
    return (cursor_start_ & 0x20) == 0;
}

void VideoAdapter::set_cursor(int page, int row, int column) {
    assert(page >= 0 && page < TEXT_PAGES && "cursor page out of range");
    cursor_row_[static_cast<size_t>(page)] = row;
    cursor_column_[static_cast<size_t>(page)] = column;
    ++generation_;
}

int VideoAdapter::cursor_row(int page) const {
    return cursor_row_[static_cast<size_t>(page & 7)];
}

int VideoAdapter::cursor_column(int page) const {
    return cursor_column_[static_cast<size_t>(page & 7)];
}

uint8_t VideoAdapter::read_byte(int page, int offset) const {
    if (offset < 0 || offset >= PAGE_BYTES) return 0;
    const uint8_t* pixels = planar_[static_cast<size_t>(page & 1)].data() + offset * 8;
    uint8_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = static_cast<uint8_t>(bits << 1 | ((pixels[i] >> read_map_) & 1));
    return bits;
}

void VideoAdapter::write_byte(int page, int offset, uint8_t value) {
    // Memory past the visible 28,000 bytes of a page is not kept.
    if (offset < 0 || offset >= PAGE_BYTES || bit_mask_ == 0) return;
    uint8_t* pixels = planar_[static_cast<size_t>(page & 1)].data() + offset * 8;
    const uint8_t keep = static_cast<uint8_t>(~map_mask_ & 15);
    if (write_mode_ == 2) {
        // Write mode 2 paints only the pixels under the mask; the others keep their colour.
        const uint8_t colour = value & map_mask_;
        for (int i = 0; i < 8; ++i) {
            if (bit_mask_ & (0x80 >> i)) pixels[i] = static_cast<uint8_t>((pixels[i] & keep) | colour);
        }
    } else {
        // Write mode 0 (no rotation, no set/reset): each pixel's bit of the byte goes
        // into every enabled plane.
        for (int i = 0; i < 8; ++i) {
            const uint8_t bit = static_cast<uint8_t>(0x80 >> i);
            if (bit_mask_ & bit) pixels[i] = static_cast<uint8_t>((pixels[i] & keep) | ((value & bit) ? map_mask_ : 0));
        }
    }
    ++generation_;
}

void VideoAdapter::put_pixel_256(int x, int y, uint8_t colour) {
    if (x < 0 || x >= VGA256_WIDTH_PX || y < 0 || y >= VGA256_HEIGHT_PX) return;
    chunky_256_[static_cast<size_t>(y * VGA256_WIDTH_PX + x)] = colour;
    ++generation_;
}

}  // namespace pc
