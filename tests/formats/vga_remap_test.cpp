/*
 * Checks the table that maps pixel values to 256 display indices. The lower limit is the first
 * value the LUT lifts off 0, the upper one the last value before it reaches 15, and the values
 * between are spread over 0-255 unless the identity flag is set.
 */
#include "formats/vga_remap.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using formats::VgaMapping;

TEST(BuildVgaRemap, TheDefaultLutStretchesValues16To239OverAll256) {
    VgaMapping mapping{};
    formats::build_vga_remap(formats::initial_lut(), false, mapping);
    // The division truncates: 64 gives (64 - 16) x 255 / 223 = 54.9, so 54, and 238 gives 253.9,
    // so 253.
    const std::pair<int, int> cases[] = {
        {0, 0},     {15, 0},    {16, 0},    {17, 1},    {18, 2},    {64, 54},   {127, 126},
        {128, 128}, {129, 129}, {200, 210}, {238, 253}, {239, 255}, {240, 255}, {255, 255},
    };
    for (auto [value, index] : cases) EXPECT_EQ(mapping[static_cast<size_t>(value)], index) << value;
}

TEST(BuildVgaRemap, TheLimitsComeFromTheLut) {
    struct Case {
        const char* name;
        formats::Lut lut;
        std::array<std::pair<int, int>, 4> expect;
    };
    formats::Lut black{};
    formats::Lut from_100{};
    for (int v = 100; v < 256; ++v) from_100[static_cast<size_t>(v)] = 7;
    formats::Lut white_at_0{};
    white_at_0.fill(15);
    formats::Lut window{};
    // 8 starts at 50 and 15 at 151, so the limits are 50 and 150: 51 gives 255 / 100 = 2.55, so 2.
    for (int v = 50; v < 256; ++v) window[static_cast<size_t>(v)] = static_cast<uint8_t>(v < 151 ? 8 : 15);
    const Case cases[] = {
        // Nothing lifts off 0 and nothing reaches 15: 0 ... 255.
        {"all black", black, {{{0, 0}, {1, 1}, {128, 128}, {255, 255}}}},
        {"no 15: hi is 255", from_100, {{{99, 0}, {100, 0}, {101, 1}, {255, 255}}}},
        {"hi at or below lo: 0 ... 255", white_at_0, {{{0, 0}, {77, 77}, {200, 200}, {255, 255}}}},
        {"50 ... 150", window, {{{50, 0}, {51, 2}, {100, 127}, {150, 255}}}},
    };
    for (const Case& c : cases) {
        VgaMapping mapping{};
        formats::build_vga_remap(c.lut, false, mapping);
        for (auto [value, index] : c.expect) EXPECT_EQ(mapping[static_cast<size_t>(value)], index) << c.name << value;
    }
}

// The flag overrides the LUT, which would otherwise map 16 to 0.
TEST(BuildVgaRemap, TheIdentityChoiceMapsEveryValueToItself) {
    VgaMapping mapping{};
    formats::Lut lut = formats::initial_lut();
    formats::build_vga_remap(lut, true, mapping);
    for (int v = 0; v < 256; ++v) EXPECT_EQ(mapping[static_cast<size_t>(v)], v);
}

}  // namespace
