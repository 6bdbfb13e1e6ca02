// Character output and window scrolling as the BIOS does them, in text mode and in
// the graphics modes. In graphics the BIOS draws glyphs into the picture and keeps
// no characters; we also keep a shadow of what was written, for the text dump.
#include <algorithm>
#include <cassert>
#include <cstddef>

#include "platform/font.h"
#include "platform/video_adapter.h"

namespace pc {

namespace {

constexpr size_t TEXT_PAGE_CELLS = TEXT_ROWS * TEXT_COLUMNS;
// The shadow of mode 0x13 lies behind those of the planar pages, which is why the constructor
// allocates EGA_PAGES + 1 shadow pages.
constexpr int SHADOW_PAGE_256 = EGA_PAGES;

// A view of one page's pixels, one byte each, that owns nothing. It lets glyph drawing and
// scrolling use the same loops for modes 0x10 and 0x13.
struct PixelPlane {
    uint8_t* pixels;
    int width_px;
    int height_px;
};

}  // namespace

// Picks the store by mode: real text memory in mode 3, the shadow otherwise. Page numbers wrap, to
// 8 pages in text and 2 in mode 0x10, while mode 0x13 ignores them. In mode 3, page 1, row 2,
// column 5 is cell 2000 + 165 = 2165.
TextCell& VideoAdapter::cell_ref(int page, int row, int column) {
    assert(row >= 0 && row < TEXT_ROWS && column >= 0 && column < TEXT_COLUMNS && "text position off the screen");
    const size_t at = static_cast<size_t>(row * TEXT_COLUMNS + column);
    if (mode_ == 3) return text_[static_cast<size_t>(page & 7) * TEXT_PAGE_CELLS + at];
    const int shadow_page = mode_ == 0x13 ? SHADOW_PAGE_256 : (page & 1);
    return shadow_[static_cast<size_t>(shadow_page) * TEXT_PAGE_CELLS + at];
}

const TextCell& VideoAdapter::cell(int page, int row, int column) const {
    // Dropping const is harmless to the object because cell_ref only computes a place, and the
    // caller gets it back as const.
    return const_cast<VideoAdapter*>(this)->cell_ref(page, row, column);
}

void VideoAdapter::clear_text_shadow(int page, int top_row, int bottom_row) {
    const int shadow_page = mode_ == 0x13 ? SHADOW_PAGE_256 : (page & 1);
    // Rows are clipped to the screen; if none are left, the loop does not run. The pixels are not
    // touched here.
    top_row = std::max(top_row, 0);
    bottom_row = std::min(bottom_row, TEXT_ROWS - 1);
    for (int row = top_row; row <= bottom_row; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            shadow_[static_cast<size_t>(shadow_page) * TEXT_PAGE_CELLS +
                    static_cast<size_t>(row * TEXT_COLUMNS + column)] = TextCell{0x20, 0x00};
        }
    }
    ++generation_;
}

void VideoAdapter::write_char(int page, int row, int column, uint8_t ch, uint8_t attr) {
    cell_ref(page, row, column) = TextCell{ch, attr};
    // In text mode the cell is all there is to store. In graphics the shadow keeps the character
    // even where draw_glyph clips it.
    if (mode_ != 3) draw_glyph(page, row, column, ch, attr);
    ++generation_;
}

void VideoAdapter::draw_glyph(int page, int row, int column, uint8_t ch, uint8_t attr) {
    PixelPlane plane = mode_ == 0x13
                           ? PixelPlane{chunky_256_.data(), VGA256_WIDTH_PX, VGA256_HEIGHT_PX}
                           : PixelPlane{planar_[static_cast<size_t>(page & 1)].data(), EGA_WIDTH_PX, EGA_HEIGHT_PX};
    const int x0 = column * GLYPH_WIDTH_PX;
    const int y0 = row * GLYPH_HEIGHT_PX;
    // Mode 0x13 has room for 40 columns and 14 rows of these cells; the rest is clipped.
    if (x0 + GLYPH_WIDTH_PX > plane.width_px) return;
    const uint8_t colour = attr & 15;
    // With bit 7 set, drawing the same glyph twice restores the picture: colour 5 over a pixel of
    // 3 gives 6, and again gives 3. Pixels outside the glyph stay as they are, whereas a plain
    // write sets them to 0.
    const bool exclusive_or = (attr & 0x80) != 0;
    const auto& glyph = FONT_8X14[ch];
    for (int r = 0; r < GLYPH_HEIGHT_PX && y0 + r < plane.height_px; ++r) {
        uint8_t* pixels = plane.pixels + (y0 + r) * plane.width_px + x0;
        const uint8_t bits = glyph[static_cast<size_t>(r)];
        for (int i = 0; i < GLYPH_WIDTH_PX; ++i) {
            const bool on = (bits & (0x80 >> i)) != 0;
            if (exclusive_or) {
                if (on) pixels[i] ^= colour;
            } else {
                pixels[i] = on ? colour : 0;
            }
        }
    }
}

// Positive lines move the window's content up, negative ones move it down, and 0 blanks the
// window.
void VideoAdapter::scroll(int page, int top, int left, int bottom, int right, int lines, uint8_t blank_attr) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, TEXT_ROWS - 1);
    right = std::min(right, TEXT_COLUMNS - 1);
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    // Moving by the full height or more leaves nothing of the old content, so it becomes the
    // blanking case.
    if (lines >= height || -lines >= height) lines = 0;

    // The characters (or their shadow in graphics) move with the picture.
    const TextCell blank{0x20, blank_attr};
    if (lines >= 0) {
        // Going up, rows are filled from the top so that each source is read before it is
        // overwritten. With rows 5 to 10 and 2 lines, rows 5 to 8 take 7 to 10, and 9 and 10
        // become blank. For 0 lines every source lies below the window.
        for (int row = top; row <= bottom; ++row) {
            const int from = lines == 0 ? bottom + 1 : row + lines;
            for (int column = left; column <= right; ++column) {
                cell_ref(page, row, column) = from <= bottom ? cell_ref(page, from, column) : blank;
            }
        }
    } else {
        // Going down needs the opposite order: with -2 lines, row 10 takes row 8 first, and rows 5
        // and 6 end up blank.
        for (int row = bottom; row >= top; --row) {
            const int from = row + lines;
            for (int column = left; column <= right; ++column) {
                cell_ref(page, row, column) = from >= top ? cell_ref(page, from, column) : blank;
            }
        }
    }
    // Gets the clipped window and the adjusted line count, so the picture moves by the same rows
    // as the characters. Mode 0x13 uses the whole byte as colour, mode 0x10 only four bits.
    if (mode_ != 3) scroll_pixels(page, top, left, bottom, right, lines, mode_ == 0x13 ? blank_attr : blank_attr & 15);
    ++generation_;
}

void VideoAdapter::scroll_pixels(int page, int top, int left, int bottom, int right, int lines, uint8_t colour) {
    PixelPlane plane = mode_ == 0x13
                           ? PixelPlane{chunky_256_.data(), VGA256_WIDTH_PX, VGA256_HEIGHT_PX}
                           : PixelPlane{planar_[static_cast<size_t>(page & 1)].data(), EGA_WIDTH_PX, EGA_HEIGHT_PX};
    const int x0 = left * GLYPH_WIDTH_PX;
    const int x1 = std::min((right + 1) * GLYPH_WIDTH_PX, plane.width_px);
    const int y0 = top * GLYPH_HEIGHT_PX;
    const int y1 = std::min((bottom + 1) * GLYPH_HEIGHT_PX, plane.height_px);
    // A window wholly outside the picture has nothing to move, such as one starting at column 40
    // in mode 0x13.
    if (x0 >= x1 || y0 >= y1) return;
    const int shift = lines * GLYPH_HEIGHT_PX;
    auto row_at = [&](int y) { return plane.pixels + y * plane.width_px; };
    if (lines >= 0) {
        // The same order rule as for the cells, in pixel lines: 2 text rows are a shift of 28
        // lines. Source and target are different lines, so the copies do not overlap.
        for (int y = y0; y < y1; ++y) {
            const int from = lines == 0 ? y1 : y + shift;
            if (from < y1) {
                std::copy(row_at(from) + x0, row_at(from) + x1, row_at(y) + x0);
            } else {
                std::fill(row_at(y) + x0, row_at(y) + x1, colour);
            }
        }
    } else {
        for (int y = y1 - 1; y >= y0; --y) {
            const int from = y + shift;
            if (from >= y0) {
                std::copy(row_at(from) + x0, row_at(from) + x1, row_at(y) + x0);
            } else {
                std::fill(row_at(y) + x0, row_at(y) + x1, colour);
            }
        }
    }
}

}  // namespace pc
