/*
 * Checks both directions between an EGA palette register and the levels 0 to 3 of red, green and
 * blue. Decoding is compared with a written table, encoding with single sums, and the two are then
 * joined in a round trip over the 64 register values.
 */
#include "colour/palette_levels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using colour::LevelTable;

TEST(DecodePaletteLevels, TheStartUpRegisters) {
    const std::array<uint8_t, 16> registers{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    // Red, green, blue of each entry.
    const LevelTable expected{{
        {0, 0, 0},
        {0, 0, 2},
        {0, 2, 0},
        {0, 2, 2},  // 0-3: red 0
        {2, 0, 0},
        {2, 0, 2},
        {2, 1, 0},
        {2, 2, 2},  // 4-7: red 2; 6 (20) is brown
        {1, 1, 1},
        {1, 1, 3},
        {1, 3, 1},
        {1, 3, 3},  // 8-11: red 1
        {3, 1, 1},
        {3, 1, 3},
        {3, 3, 1},
        {3, 3, 3},  // 12-15: red 3
    }};
    LevelTable levels{};
    colour::decode_palette_levels(registers, levels);
    for (size_t e = 0; e < 16; ++e) EXPECT_EQ(levels[e], expected[e]) << "entry " << e;
}

// Bits 6 and 7 are dropped: 84 decodes as 20, 255 as 63 and 137 as 9, which is blue 3 alone.
TEST(DecodePaletteLevels, AValueOf64OrMoreShowsTheLevelsOfItsLowSixBits) {
    std::array<uint8_t, 16> registers{};
    registers[0] = 64 + 20;
    registers[1] = 255;
    registers[2] = 128 + 9;
    LevelTable levels{};
    colour::decode_palette_levels(registers, levels);
    EXPECT_EQ(levels[0], (std::array<int16_t, 3>{2, 1, 0}));
    EXPECT_EQ(levels[1], (std::array<int16_t, 3>{3, 3, 3}));
    EXPECT_EQ(levels[2], (std::array<int16_t, 3>{0, 0, 3}));
}

TEST(EncodeLevels, TheContributionOfEachLevel) {
    struct Case {
        int r, g, b;
        uint8_t value;
    };
    // Each colour has two separate bits: red 1 is 32 and red 2 is 4, so red 3 is 36; green has 16
    // and 2, blue 8 and 1.
    const Case cases[] = {
        {0, 0, 0, 0},  {1, 0, 0, 32}, {2, 0, 0, 4}, {3, 0, 0, 36}, {0, 1, 0, 16}, {0, 2, 0, 2},
        {0, 3, 0, 18}, {0, 0, 1, 8},  {0, 0, 2, 1}, {0, 0, 3, 9},  {2, 1, 0, 20}, {3, 3, 3, 63},
    };
    for (const Case& c : cases) EXPECT_EQ(colour::encode_levels(c.r, c.g, c.b), c.value) << c.r << c.g << c.b;
}

TEST(EncodeLevels, EveryRegisterValueComesBackFromItsLevels) {
    std::array<uint8_t, 16> registers{};
    // A table holds 16 registers, so the 64 values go through in four blocks starting at 0, 16, 32
    // and 48.
    for (int first = 0; first < 64; first += 16) {
        for (int i = 0; i < 16; ++i) registers[static_cast<size_t>(i)] = static_cast<uint8_t>(first + i);
        LevelTable levels{};
        colour::decode_palette_levels(registers, levels);
        for (int i = 0; i < 16; ++i) {
            const auto& l = levels[static_cast<size_t>(i)];
            EXPECT_EQ(colour::encode_levels(l[0], l[1], l[2]), first + i);
        }
    }
}

}  // namespace
