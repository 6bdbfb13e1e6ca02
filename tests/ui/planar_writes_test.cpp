/*
 * Draws on the emulated EGA screen and reads single pixels back from the machine's video memory.
 * The fixture sets the graphics mode, and paint() lays down a background so that a pixel changed
 * by mistake shows. Write mode, bit mask and map mask are adapter state that outlives a call:
 * callers choose write mode 2 before the bulk drawing functions and reset it afterwards, while the
 * pixel and column functions must leave the defaults behind themselves. Several tests check those
 * registers for that reason.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <string>

#include "support/test_machine.h"
#include "ui/screen.h"

namespace {

constexpr int ROW = 40;  // adapter pixel row
// A row is 80 bytes of eight pixels, so row 40 starts at byte 3200.
constexpr int ROW_OFFSET = ROW * 80;

// A table whose colours differ from the values, so a missed look-up shows.
std::array<uint8_t, 256> shifted_table() {
    std::array<uint8_t, 256> table{};
    // Value 0 gives colour 3, and 13 wraps to 0.
    for (int v = 0; v < 256; ++v) table[static_cast<size_t>(v)] = static_cast<uint8_t>((v + 3) & 15);
    return table;
}

class PlanarTest : public ::testing::Test {
protected:
    // Runs when pc already exists, so the mode is set on the test's own machine.
    void SetUp() override { ui::set_video_mode(ui::MODE_EGA); }

    // Paints columns first ... last of the row in colour with write mode 2.
    void paint(int page, int first, int last, uint8_t colour, int row = ROW) {
        std::array<uint8_t, 640> source{};
        source.fill(colour);
        std::array<uint8_t, 256> identity{};
        // With the identity table the source bytes are the colours themselves.
        std::iota(identity.begin(), identity.end(), uint8_t{0});
        ui::set_write_mode_2();
        // last is included: columns 96 to 111 are 16 pixels.
        ui::draw_pixels(page, first, row * 80, identity, last - first + 1, source.data());
        ui::reset_write_mode();
    }
    uint8_t pixel(int page, int x, int row = ROW) const { return pc.machine.video.pixel(page, x, row); }

    test_support::TestPc pc;
};

TEST_F(PlanarTest, WriteMode2PaintsOnlyThePixelsUnderTheMask) {
    paint(1, 0, 31, 6);
    ui::set_write_mode_2();
    ui::set_pixel_mask(0xA5);  // 1010 0101: pixels 24, 26, 29, 31 of byte 3
    ui::fill_bytes(1, ROW_OFFSET, 3, 1, 9);
    ui::reset_write_mode();
    // The mask's highest bit is the leftmost pixel; set bits give the new 9, clear bits keep the
    // 6.
    const std::array<uint8_t, 8> expected{9, 6, 9, 6, 6, 9, 6, 9};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(pixel(1, 24 + k), expected[static_cast<size_t>(k)]) << "pixel " << 24 + k;
    EXPECT_EQ(pixel(1, 23), 6);
    EXPECT_EQ(pixel(0, 24), 0) << "the other page is untouched";
    EXPECT_EQ(pc.machine.video.write_mode(), 0);
    // reset_write_mode has to undo the 0xA5 as well, or later writes would reach just those four
    // pixels.
    EXPECT_EQ(pc.machine.video.bit_mask(), 0xFF);
}

TEST_F(PlanarTest, WriteMode0SendsTheByteToAllPlanes) {
    paint(0, 0, 15, 5);
    // In write mode 0 the byte is a pattern and not a colour: 0xF0 sets all four planes for the
    // left four pixels, giving 15, and clears them for the right four.
    ui::fill_bytes(0, ROW_OFFSET, 0, 2, 0xF0);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(pixel(0, x), (x % 8) < 4 ? 15 : 0) << "pixel " << x;
}

TEST_F(PlanarTest, SetPixelChangesOnlyItsPixel) {
    paint(1, 0, 15, 12);
    // Going from 12 (1100) to 3 (0011) flips every plane, so planes must be cleared as well as
    // set.
    ui::set_pixel(1, 10, ROW_OFFSET, 3);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(pixel(1, x), x == 10 ? 3 : 12) << "pixel " << x;
    // A narrower map mask left behind would drop planes from later writes.
    EXPECT_EQ(pc.machine.video.map_mask(), 15);
    EXPECT_EQ(pc.machine.video.bit_mask(), 0xFF);
}

// present is the colour already there, colour the one asked for, and marked the one expected
// afterwards.
struct MarkCase {
    uint8_t present;
    uint8_t colour;
    uint8_t marked;
};

void PrintTo(const MarkCase& c, std::ostream* out) {
    *out << "colour " << int{c.colour} << " over " << int{c.present} << " marks " << int{c.marked};
}

// Takes the machine, the mode set-up and paint() from PlanarTest and adds the parameter.
class MarkPixelTest : public PlanarTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkPixelTest, MarksBrighterOrBlackAndReturnsTheOldColour) {
    const MarkCase& c = GetParam();
    paint(1, 96, 111, c.present);
    paint(1, 104, 104, 7);  // a neighbour in the same byte with a colour of its own
    // 99 is no 4-bit colour, so a call that failed to store the old one would show.
    uint8_t old = 99;
    // Pixel 105 shares byte 13, pixels 104 to 111, with both neighbours checked below.
    ui::mark_pixel(1, 105, ROW_OFFSET, c.colour, old);
    EXPECT_EQ(old, c.present);
    EXPECT_EQ(pixel(1, 105), c.marked);
    EXPECT_EQ(pixel(1, 104), 7);
    EXPECT_EQ(pixel(1, 106), c.present);
    EXPECT_EQ(pc.machine.video.map_mask(), 15);
    EXPECT_EQ(pc.machine.video.bit_mask(), 0xFF);
    // Writing the old colour back removes the mark.
    ui::set_pixel(1, 105, ROW_OFFSET, old);
    EXPECT_EQ(pixel(1, 105), c.present);
}

// The mark keeps its colour where that number is higher than the one present, and turns black
// otherwise: 14 over 13 stays 14, 14 over 14 gives 0. The generated names need distinct pairs,
// since GoogleTest rejects duplicates.
INSTANTIATE_TEST_SUITE_P(ContrastRule, MarkPixelTest,
                         ::testing::Values(MarkCase{3, 14, 14}, MarkCase{0, 14, 14}, MarkCase{13, 14, 14},
                                           MarkCase{14, 14, 0}, MarkCase{15, 14, 0}, MarkCase{8, 1, 0},
                                           MarkCase{10, 11, 11}),
                         [](const ::testing::TestParamInfo<MarkCase>& one) {
                             return "colour_" + std::to_string(one.param.colour) + "_over_" +
                                    std::to_string(one.param.present);
                         });

TEST_F(PlanarTest, DrawPixelsAcrossTwoBytesKeepsTheOthers) {
    paint(1, 0, 15, 5);
    const auto table = shifted_table();
    const std::array<uint8_t, 2> source{1, 2};
    ui::set_write_mode_2();
    // Pixel 7 is the last bit of byte 0 and pixel 8 the first of byte 1, so the run needs a
    // different mask in each byte.
    ui::draw_pixels(1, 7, ROW_OFFSET, table, 2, source.data());
    ui::reset_write_mode();
    for (int x = 0; x < 16; ++x) {
        const int expected = x == 7 ? table[1] : x == 8 ? table[2] : 5;
        EXPECT_EQ(pixel(1, x), expected) << "pixel " << x;
    }
}

TEST_F(PlanarTest, DrawGroupsLooksEveryPixelUp) {
    paint(0, 0, 31, 9);
    const auto table = shifted_table();
    std::array<uint8_t, 16> source{};
    // The values run from 0 to 17 * 15 = 255, and the table turns these sixteen into each of the
    // sixteen colours once.
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(17 * i);
    ui::set_write_mode_2();
    ui::draw_groups(0, ROW_OFFSET, 1, table, 0, source.data());
    EXPECT_EQ(pixel(0, 8), 9) << "no groups, nothing drawn";
    // A group is eight pixels: two of them from byte 1 fill columns 8 to 23 and use all 16 source
    // bytes.
    ui::draw_groups(0, ROW_OFFSET, 1, table, 2, source.data());
    ui::reset_write_mode();
    for (int x = 0; x < 32; ++x) {
        const int expected = (x >= 8 && x < 24) ? table[source[static_cast<size_t>(x - 8)]] : 9;
        EXPECT_EQ(pixel(0, x), expected) << "pixel " << x;
    }
}

TEST_F(PlanarTest, LutBarGrowsUpwardAndPaintsBothBytesWhateverTheMask) {
    const auto table = shifted_table();
    const int start_row = 287;
    ui::set_write_mode_2();
    ui::set_pixel_mask(0x01);  // as a line writer leaves it
    // The bar must set its own mask; under the 0x01 above, just pixels 591 and 599 of its two
    // bytes would change.
    ui::draw_lut_bar(1, 73, start_row * 80, table);
    ui::reset_write_mode();
    // Value v lies v rows above the start, so 255 is on row 287 - 255 = 32; the checks after the
    // loop look just outside the bar.
    for (int v : {0, 1, 100, 255}) {
        for (int x = 584; x < 600; ++x) ASSERT_EQ(pixel(1, x, start_row - v), table[static_cast<size_t>(v)]) << v;
    }
    EXPECT_EQ(pixel(1, 583, start_row), 0);
    EXPECT_EQ(pixel(1, 600, start_row), 0);
    EXPECT_EQ(pixel(1, 590, start_row + 1), 0);
    EXPECT_EQ(pixel(1, 590, start_row - 256), 0);
}

TEST_F(PlanarTest, ColumnsRunUpwardAndResetTheWriteMode) {
    const std::array<uint8_t, 4> colours{1, 2, 11, 4};
    // The 2 picks colours[2], which is 11. Height 5 paints six rows, 295 to 300, because the start
    // row is counted in addition.
    ui::draw_column(2, 130, 300 * 80, 5, colours);
    ui::draw_two_colour_column_page_0(131, 300 * 80, 3, {9, 10});
    // Height 0 still paints the start row in the first colour.
    ui::draw_two_colour_column_page_1(132, 300 * 80, 0, {12, 13});
    EXPECT_EQ(pc.machine.video.write_mode(), 0);
    EXPECT_EQ(pc.machine.video.bit_mask(), 0xFF);
    for (int row = 294; row <= 301; ++row) {
        EXPECT_EQ(pixel(0, 130, row), (row >= 295 && row <= 300) ? 11 : 0) << "row " << row;
        EXPECT_EQ(pixel(0, 131, row), row == 300 ? 9 : (row >= 297 && row < 300) ? 10 : 0) << "row " << row;
        EXPECT_EQ(pixel(1, 132, row), row == 300 ? 12 : 0) << "row " << row;
    }
    EXPECT_EQ(pixel(0, 129, 300), 0);
    EXPECT_EQ(pixel(0, 132, 300), 0);
}

TEST_F(PlanarTest, ClearingPage0LeavesPage1) {
    paint(0, 0, 639, 7, 0);
    paint(0, 0, 639, 7, 349);
    // The same corner on page 1 serves as the guard against clearing too much.
    paint(1, 0, 639, 7, 349);
    ui::clear_graphics_page_0();
    EXPECT_EQ(pixel(0, 0, 0), 0);
    EXPECT_EQ(pixel(0, 639, 349), 0);
    EXPECT_EQ(pixel(1, 639, 349), 7);
}

TEST_F(PlanarTest, ClearingPage0ForgetsItsTextButNotPage1s) {
    ui::put_text(ui::TextCursor::STAYS, "plot", 0, 4, 4, 0x000F);
    // The high byte of the last argument selects the page, as 0x010F puts the text on page 1.
    ui::put_text(ui::TextCursor::STAYS, "image", 0, 4, 5, 0x010F);
    ui::clear_graphics_page_0();
    // Text is remembered apart from the pixels, so clearing has to drop it too.
    EXPECT_EQ(pc.row_text(0, 0).substr(4, 4), "    ");
    EXPECT_EQ(pc.row_text(0, 1).substr(4, 5), "image");
}

}  // namespace
