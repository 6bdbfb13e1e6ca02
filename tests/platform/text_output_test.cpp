// Characters and scrolling in text mode and in the graphics modes.
#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/video_adapter.h"

namespace {

// The glyph's bit for pixel (x, y) of a cell.
bool glyph_bit(uint8_t ch, int x, int y) {
    // Bit 7 is the leftmost pixel. x runs from 0 to 7 and y from 0 to 13; neither is checked.
    return (pc::FONT_8X14[ch][static_cast<size_t>(y)] & (0x80 >> x)) != 0;
}

// Each write colours eight pixels, 28000 writes for the page. Bit mask and map mask are not set
// here and must be fully open, as they are after a mode set. The text shadow is not written by
// this function.
void fill_page(pc::VideoAdapter& video, int page, uint8_t colour) {
    video.set_write_mode(2);
    for (int offset = 0; offset < pc::EGA_ROW_BYTES * pc::EGA_HEIGHT_PX; ++offset)
        video.write_byte(page, offset, colour);
    video.set_write_mode(0);
}

TEST(TextOutput, GraphicsTextDrawsTheGlyphOnColourZeroInItsCell) {
    pc::VideoAdapter video;
    video.set_mode(0x10);
    fill_page(video, 1, 9);
    video.write_char(1, 2, 3, 'A', 0x1E);  // background bits play no part in graphics
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Row 2, column 3 starts at pixel (3 * 8, 2 * 14) = (24, 28). Clear glyph bits must
            // turn the old 9 into 0: plain graphics text is opaque.
            EXPECT_EQ(video.pixel(1, 24 + x, 28 + y), glyph_bit('A', x, y) ? 14 : 0) << x << "," << y;
        }
    }
    // Text row 2 covers pixel rows 28 ... 41 only.
    EXPECT_EQ(video.pixel(1, 24, 27), 9);
    EXPECT_EQ(video.pixel(1, 24, 42), 9);
    // Columns 23 and 32 are the neighbours on either side of the cell's 24 to 31.
    EXPECT_EQ(video.pixel(1, 23, 30), 9);
    EXPECT_EQ(video.pixel(1, 32, 30), 9);
    // Beside the pixels the adapter remembers character and attribute per cell. The attribute
    // comes back whole, with the background bits that the drawing ignored.
    EXPECT_EQ(video.cell(1, 2, 3).ch, 'A');
    EXPECT_EQ(video.cell(1, 2, 3).attr, 0x1E);
}

TEST(TextOutput, BitSevenCombinesWithThePictureByExclusiveOr) {
    pc::VideoAdapter video;
    video.set_mode(0x10);
    fill_page(video, 0, 5);
    // In 0x83 bit 7 selects exclusive or and the low bits give colour 3. The last cell starts at
    // (632, 336), and 5 ^ 3 leaves 6 over the whole block.
    video.write_char(0, 24, 79, 0xDB, 0x83);  // the full block, colour 3
    EXPECT_EQ(video.pixel(0, 632, 336), 5 ^ 3);
    EXPECT_EQ(video.pixel(0, 639, 349), 5 ^ 3);
    video.write_char(0, 24, 79, 'g', 0x8F);
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Set bits give 6 ^ 15 = 9. Clear bits leave the 6 alone, unlike plain graphics text,
            // which paints them in colour 0.
            EXPECT_EQ(video.pixel(0, 632 + x, 336 + y), glyph_bit('g', x, y) ? (6 ^ 15) : 6);
        }
    }
    // The same text written again restores the picture.
    video.write_char(0, 24, 79, 'g', 0x8F);
    // The second 'g' has brought the cell back to 6, and the second block gives 6 ^ 3 = 5, the
    // colour of the fill.
    video.write_char(0, 24, 79, 0xDB, 0x83);
    EXPECT_EQ(video.pixel(0, 635, 340), 5);
}

TEST(TextOutput, TextModeCellsAndPages) {
    pc::VideoAdapter video;
    // No mode set comes first: a new adapter accepts text at once, here in the last cell of page
    // 7.
    video.write_char(7, 24, 79, 0xC9, 0x1B);
    EXPECT_EQ(video.cell(7, 24, 79).ch, 0xC9);
    EXPECT_EQ(video.cell(7, 24, 79).attr, 0x1B);
    EXPECT_EQ(video.cell(0, 24, 79).ch, ' ');
    // Text mode writes nothing into the graphics pages.
    EXPECT_EQ(video.pixel(1, 632, 340), 0);
}

TEST(TextOutput, ScrollUpDownAndBlank) {
    struct Case {
        int lines;
        const char* rows;  // rows 1 ... 4 of column 2 afterwards; '.' a blank
    };
    // The window holds A, B, C, D from top to bottom. A positive count moves them up, so 1 gives
    // "BCD."; a negative one moves them down, so -1 gives ".ABC". Zero blanks the window, and so
    // does a count of its height or more in either direction.
    const Case cases[] = {{1, "BCD."}, {2, "CD.."}, {-1, ".ABC"}, {0, "...."}, {4, "...."}, {-9, "...."}};
    for (const Case& c : cases) {
        pc::VideoAdapter video;
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 5; ++column) {
                // Each row is filled with one letter, from '@' in row 0 to 'E' in row 5, so a cell
                // tells which row it came from.
                video.write_char(0, row, column, static_cast<uint8_t>('@' + row), 0x1F);
            }
        }
        // The window is rows 1 to 4 and columns 1 to 3, which leaves a border of untouched cells
        // on all four sides.
        video.scroll(0, 1, 1, 4, 3, c.lines, 0x2E);
        for (int row = 1; row <= 4; ++row) {
            const char want = c.rows[row - 1];
            const pc::TextCell& cell = video.cell(0, row, 2);
            EXPECT_EQ(cell.ch, want == '.' ? ' ' : want) << "lines " << c.lines << " row " << row;
            // Freed rows take the attribute given to scroll; moved rows bring their own along.
            EXPECT_EQ(cell.attr, want == '.' ? 0x2E : 0x1F) << "lines " << c.lines << " row " << row;
        }
        // Outside the window nothing moves.
        EXPECT_EQ(video.cell(0, 0, 2).ch, '@');
        EXPECT_EQ(video.cell(0, 5, 2).ch, 'E');
        EXPECT_EQ(video.cell(0, 2, 0).ch, 'B');
        EXPECT_EQ(video.cell(0, 2, 4).ch, 'B');
    }
}

TEST(TextOutput, GraphicsScrollMovesPixelsAndShadowInsideTheWindow) {
    pc::VideoAdapter video;
    video.set_mode(0x10);
    fill_page(video, 1, 4);
    video.write_char(1, 23, 10, 'X', 0x0F);
    // Rows 22 to 24 and columns 10 to 20 are pixels x 80 to 167, y 308 to 349. The 'X' climbs from
    // y = 322 to y = 308.
    video.scroll(1, 22, 10, 24, 20, 1, 0);
    EXPECT_EQ(video.cell(1, 22, 10).ch, 'X');
    // Row 23 has received row 24, which was blank in the shadow.
    EXPECT_EQ(video.cell(1, 23, 10).ch, ' ');
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(video.pixel(1, 80 + x, 308 + y), glyph_bit('X', x, y) ? 15 : 0);
            EXPECT_EQ(video.pixel(1, 80 + x, 336 + y), 0);  // the freed row in colour 0
        }
    }
    // Probes just left of, right of and above the window, where the fill must survive.
    EXPECT_EQ(video.pixel(1, 79, 320), 4);
    EXPECT_EQ(video.pixel(1, 168, 320), 4);
    EXPECT_EQ(video.pixel(1, 80, 307), 4);

    // Blanking rows 22-24 in attribute 0 is the status-row clear: pixel rows 308-349 go black.
    fill_page(video, 0, 7);
    // fill_page gives the shadow no text, so a letter is written for the blanking to remove.
    video.write_char(0, 22, 0, 'Q', 0x0E);
    video.scroll(0, 22, 0, 24, 79, 0, 0);
    EXPECT_EQ(video.pixel(0, 0, 307), 7);
    EXPECT_EQ(video.pixel(0, 0, 308), 0);
    EXPECT_EQ(video.pixel(0, 639, 349), 0);
    EXPECT_EQ(video.cell(0, 22, 0).ch, ' ');
}

TEST(TextOutput, ShadowFollowsTheGraphicsMemory) {
    pc::VideoAdapter video;
    video.set_mode(0x10);
    video.write_char(1, 0, 0, 'K', 0x0E);
    // A trip through text mode with the keep flag on both mode sets must lose neither side, so 'K'
    // is still known on return.
    video.set_mode(3 | pc::MODE_KEEP_MEMORY);
    video.set_mode(0x10 | pc::MODE_KEEP_MEMORY);
    EXPECT_EQ(video.cell(1, 0, 0).ch, 'K');
    video.clear_text_shadow(1, 0, 0);
    EXPECT_EQ(video.cell(1, 0, 0).ch, ' ');
    video.write_char(0, 5, 5, 'L', 0x0E);
    // Without the keep flag the mode set empties the shadow along with the pictures.
    video.set_mode(0x10);
    EXPECT_EQ(video.cell(0, 5, 5).ch, ' ');
}

TEST(TextOutput, Mode13TextDrawsIntoTheByteScreenAndClipsAtItsEdge) {
    pc::VideoAdapter video;
    video.set_mode(0x13);
    video.write_char(0, 0, 1, 'L', 0x0F);
    for (int y = 0; y < 14; ++y) {
        // The cell is 8 x 14 here too, but the pixels are read as whole bytes. Row 0, column 1
        // starts at (8, 0).
        for (int x = 0; x < 8; ++x) EXPECT_EQ(video.pixel_256(8 + x, y), glyph_bit('L', x, y) ? 15 : 0);
    }
    EXPECT_EQ(video.cell(0, 0, 1).ch, 'L');
    // The cell would start at (632, 336). The last pixel of the screen is probed because clamped
    // coordinates would end up there.
    video.write_char(0, 24, 79, 'L', 0x0F);  // off the 320 x 200 screen: no effect on pixels
    EXPECT_EQ(video.pixel_256(319, 199), 0);
}

}  // namespace
