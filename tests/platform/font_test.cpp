// The embedded code page 437 font: the frames, blocks and signs the screens use.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using Glyph = std::array<uint8_t, 14>;

const Glyph& glyph(int ch) {
    return pc::FONT_8X14[static_cast<size_t>(ch)];
}

bool blank(const Glyph& g) {
    for (uint8_t row : g) {
        if (row != 0) return false;
    }
    return true;
}

// The pixels where a line leaves the cell on each side.
uint16_t column_bits(const Glyph& g, int bit) {
    uint16_t bits = 0;
    for (size_t row = 0; row < g.size(); ++row) bits = static_cast<uint16_t>(bits << 1 | ((g[row] >> bit) & 1));
    return bits;
}
uint16_t left_edge(const Glyph& g) {
    return column_bits(g, 7);
}
uint16_t right_edge(const Glyph& g) {
    return column_bits(g, 0);
}

TEST(Font, FrameCharactersJoinTheirLines) {
    // Lines leaving each box-drawing character: left, right, up, down; 0 none, 1 single, 2 double.
    // Left out: the double-vertical pieces with single horizontals (0xB6, 0xB7, 0xBD, 0xC7,
    // 0xD0, 0xD2, 0xD3, 0xD6, 0xD7), which the font draws one pixel right of the others
    // and which no screen uses.
    struct Box {
        int ch;
        int left, right, up, down;
    };
    const Box boxes[] = {
        {0xB3, 0, 0, 1, 1}, {0xB4, 1, 0, 1, 1}, {0xB5, 2, 0, 1, 1}, {0xB8, 2, 0, 0, 1}, {0xB9, 2, 0, 2, 2},
        {0xBA, 0, 0, 2, 2}, {0xBB, 2, 0, 0, 2}, {0xBC, 2, 0, 2, 0}, {0xBE, 2, 0, 1, 0}, {0xBF, 1, 0, 0, 1},
        {0xC0, 0, 1, 1, 0}, {0xC1, 1, 1, 1, 0}, {0xC2, 1, 1, 0, 1}, {0xC3, 0, 1, 1, 1}, {0xC4, 1, 1, 0, 0},
        {0xC5, 1, 1, 1, 1}, {0xC6, 0, 2, 1, 1}, {0xC8, 0, 2, 2, 0}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 2, 2, 0},
        {0xCB, 2, 2, 0, 2}, {0xCC, 0, 2, 2, 2}, {0xCD, 2, 2, 0, 0}, {0xCE, 2, 2, 2, 2}, {0xCF, 2, 2, 1, 0},
        {0xD1, 2, 2, 0, 1}, {0xD4, 0, 2, 1, 0}, {0xD5, 0, 2, 0, 1}, {0xD8, 2, 2, 1, 1}, {0xD9, 1, 0, 1, 0},
        {0xDA, 0, 1, 0, 1},
    };
    const std::array<uint16_t, 3> horizontal{0, left_edge(glyph(0xC4)), left_edge(glyph(0xCD))};
    const std::array<uint8_t, 3> vertical{0, glyph(0xB3)[0], glyph(0xBA)[0]};
    ASSERT_NE(horizontal[1], 0);
    ASSERT_NE(vertical[1], 0);
    ASSERT_NE(horizontal[1], horizontal[2]) << "double lines drawn as single ones";
    ASSERT_NE(vertical[1], vertical[2]) << "double lines drawn as single ones";
    for (const Box& box : boxes) {
        const Glyph& g = glyph(box.ch);
        EXPECT_EQ(left_edge(g), horizontal[static_cast<size_t>(box.left)]) << std::hex << box.ch;
        EXPECT_EQ(right_edge(g), horizontal[static_cast<size_t>(box.right)]) << std::hex << box.ch;
        EXPECT_EQ(g[0], vertical[static_cast<size_t>(box.up)]) << std::hex << box.ch;
        EXPECT_EQ(g[13], vertical[static_cast<size_t>(box.down)]) << std::hex << box.ch;
    }
}

TEST(Font, SolidAndHalfBlocks) {
    for (size_t row = 0; row < 14; ++row) {
        EXPECT_EQ(glyph(0xDB)[row], 0xFF) << row;
        EXPECT_EQ(glyph(0xDD)[row], 0xF0) << row;
        EXPECT_EQ(glyph(0xDE)[row], 0x0F) << row;
        EXPECT_EQ(glyph(0xDC)[row] | glyph(0xDF)[row], 0xFF) << row;
        EXPECT_EQ(glyph(0xDC)[row] & glyph(0xDF)[row], 0x00) << row;
    }
    EXPECT_EQ(glyph(0xDF)[0], 0xFF);
    EXPECT_EQ(glyph(0xDC)[13], 0xFF);
    // The shades grow darker: light, medium, dark.
    auto lit = [](const Glyph& g) {
        int count = 0;
        for (uint8_t row : g) count += __builtin_popcount(row);
        return count;
    };
    EXPECT_LT(lit(glyph(0xB0)), lit(glyph(0xB1)));
    EXPECT_LT(lit(glyph(0xB1)), lit(glyph(0xB2)));
    EXPECT_LT(lit(glyph(0xB2)), 14 * 8);
}

TEST(Font, ArrowsOfTheHelpHintPointUpAndDown) {
    const Glyph& up = glyph(0x18);
    const Glyph& down = glyph(0x19);
    ASSERT_FALSE(blank(up));
    // The down arrow is the up arrow upside down, within the rows they use.
    int first = 0;
    while (up[static_cast<size_t>(first)] == 0) ++first;
    int last = 13;
    while (up[static_cast<size_t>(last)] == 0) --last;
    for (int row = first; row <= last; ++row) {
        EXPECT_EQ(up[static_cast<size_t>(row)], down[static_cast<size_t>(first + last - row)]) << row;
    }
    // The head is wider than the shaft.
    EXPECT_GT(__builtin_popcount(up[static_cast<size_t>(first + 2)]),
              __builtin_popcount(up[static_cast<size_t>(last)]));
}

TEST(Font, EveryPrintableCharacterAndTheSignsHaveGlyphs) {
    EXPECT_TRUE(blank(glyph(0x00)));
    EXPECT_TRUE(blank(glyph(' ')));
    for (int ch = 0x21; ch < 0x7F; ++ch) EXPECT_FALSE(blank(glyph(ch))) << ch;
    for (int ch = 0x80; ch < 0xFF; ++ch) EXPECT_FALSE(blank(glyph(ch))) << std::hex << ch;
    // The florin and the sigma are their own shapes, not a plain f and E.
    EXPECT_NE(glyph(0x9F), glyph('f'));
    EXPECT_NE(glyph(0xE4), glyph('E'));
    EXPECT_NE(glyph(0xE4), glyph(0xE2));
}

}  // namespace
