// The per-line arithmetic of masking, ratioing, NDVI and a*A + b*B + c.
#include "engines/line_combinations.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Line = std::vector<uint8_t>;

// expected holds the pixel of second where low <= mask <= high, and 0 elsewhere.
struct MaskCase {
    const char* name;
    int low;
    int high;
    Line mask;
    Line second;
    Line expected;
};

TEST(MaskLine, KeepsTheSecondImageWhereTheMaskLiesInTheRange) {
    const std::vector<MaskCase> cases{
        {"full range copies", 0, 255, {0, 1, 100, 254, 255}, {9, 8, 7, 6, 5}, {9, 8, 7, 6, 5}},
        {"100 to 100 only", 100, 100, {99, 100, 101, 100, 0}, {9, 8, 7, 6, 5}, {0, 8, 0, 6, 0}},
        {"both ends inclusive", 10, 20, {9, 10, 15, 20, 21}, {1, 2, 3, 4, 5}, {0, 2, 3, 4, 0}},
    };
    for (const MaskCase& c : cases) {
        // mask_line writes its result over the second image's line, so it works on a copy and the
        // table stays const.
        Line second = c.second;
        multi::mask_line(c.mask, second, static_cast<uint8_t>(c.low), static_cast<uint8_t>(c.high));
        EXPECT_EQ(second, c.expected) << c.name;
    }
}

// Each corner gives the slope of a line from (190, 287): (287-131)/(291-190) = 156/101 and
// (287-200)/(370-190) = 87/180. The gain is 255 divided by their difference, 255/1.0612 = 240.29,
// and the offset is -gain * s2, so the lower slope maps to 0 and the upper one to 255.
TEST(RatioScaling, TheStartingBoxGivesGain240And29AndOffsetMinus116And14) {
    const multi::RatioScaling s = multi::ratio_scaling(291, 131, 370, 200);
    // s1 = 156 / 101, s2 = 87 / 180.
    EXPECT_NEAR(s.gain, 240.29, 0.005);
    EXPECT_NEAR(s.offset, -116.14, 0.005);
}

TEST(RatioScaling, LinesCloseTogetherAreHeldAtGain255) {
    // s1 = 100 / 100 = 1, s2 = 94 / 100: 255 / 0.06 would be 4,250.
    const multi::RatioScaling s = multi::ratio_scaling(290, 187, 290, 193);
    EXPECT_FLOAT_EQ(s.gain, 255.0f);
    // The offset comes from the held gain, not from 4,250: -255 * 0.94 = -239.7. The lower slope
    // therefore still maps to 0, while the upper one reaches just 15.3.
    EXPECT_NEAR(s.offset, -255.0 * 0.94, 0.01);
}

TEST(RatioLine, ScalesClipsAndGives255ForAZeroDenominator) {
    const multi::RatioScaling start = multi::ratio_scaling(291, 131, 370, 200);
    struct Case {
        uint8_t numerator;
        uint8_t denominator;
        uint8_t expected;
    };
    // The result is gain * ratio + offset, truncated and then clipped to 0 to 255. 255 / 1 gives
    // about 61,157 and ends at 255.
    const std::array<Case, 7> cases{{
        {50, 50, 124},  // ratio 1.0: trunc(124.15)
        {255, 255, 124},
        {0, 0, 255},  // a zero denominator, whatever the numerator
        {200, 0, 255},
        {0, 10, 0},     // -116.14 clipped
        {25, 50, 4},    // 0.5: trunc(120.14 - 116.14)
        {255, 1, 255},  // far above the upper line
    }};
    for (const Case& c : cases) {
        // The quotient replaces the numerator's line, so this array can be written while the
        // denominator is const.
        std::array<uint8_t, 1> numerator{c.numerator};
        const std::array<uint8_t, 1> denominator{c.denominator};
        multi::ratio_line(numerator, denominator, start);
        // The int casts make the message show numbers; a uint8_t would be streamed as a character.
        EXPECT_EQ(numerator[0], c.expected) << int{c.numerator} << " / " << int{c.denominator};
    }
}

TEST(NdviLine, TheIndexTimes256ClippedTo0To255) {
    struct Case {
        uint8_t file1;
        uint8_t file2;
        uint8_t expected;
    };
    // The value is 256 * (file1 - file2) / (file1 + file2). For 100 and 200 that is -85.3, clipped
    // to 0. Two zeros would divide by zero and have a result of their own, 255.
    const std::array<Case, 7> cases{{
        {200, 100, 85},  // trunc(256 * 100 / 300)
        {100, 200, 0},   // negative indices give 0
        {0, 0, 255},     // no signal at all
        {10, 0, 255},    // 256 clipped
        {150, 50, 128},
        {101, 100, 1},  // trunc(1.27)
        {100, 100, 0},
    }};
    for (const Case& c : cases) {
        const std::array<uint8_t, 1> first{c.file1};
        // Unlike ratio_line, which overwrites its first argument, ndvi_line leaves its result in
        // the second image's line.
        std::array<uint8_t, 1> second{c.file2};
        multi::ndvi_line(first, second);
        EXPECT_EQ(second[0], c.expected) << int{c.file1} << ", " << int{c.file2};
    }
}

TEST(ArithmeticLine, WeightedSumRoundedHalfUpAndClippedOnItsWholeValue) {
    struct Case {
        double a;
        double b;
        double c;
        uint8_t first;
        uint8_t second;
        uint8_t expected;
    };
    // The sum gets 0.5 added, is truncated and is clipped before it is narrowed to a byte.
    // Narrowing first would turn 300 * 219 = 65,700 into 164 instead of 255.
    const std::array<Case, 8> cases{{
        {1, 2, 3, 10, 20, 53},
        {0.5, 0.5, 0, 3, 4, 4},  // trunc(3.5 + 0.5)
        {0.5, 0.5, 0, 3, 3, 3},
        {300, 0, 0, 219, 0, 255},  // 65,700: not its low 16 bits (164)
        {1, -1, 128, 77, 77, 128},
        {1, -1, 128, 0, 200, 0},    // -72
        {1, -1, 128, 200, 0, 255},  // 328
        {-1, 0, 0.2, 0, 0, 0},      // 0.7 truncates to 0
    }};
    for (const Case& c : cases) {
        const std::array<uint8_t, 1> first{c.first};
        std::array<uint8_t, 1> second{c.second};
        multi::arithmetic_line(first, second, multi::Coefficients{c.a, c.b, c.c});
        EXPECT_EQ(second[0], c.expected) << c.a << "*" << int{c.first} << " + " << c.b << "*" << int{c.second} << " + "
                                         << c.c;
    }
}

}  // namespace
