/*
 * Checks the table from pixel values to colour indices: its starting contents, how entries are
 * set, and that a file's bytes pass through unchanged.
 */
#include "image/lut.h"

#include <gtest/gtest.h>

namespace {

TEST(Lut, StartsWithSixteenLevelsOfSixteenValues) {
    const image::Lut lut = image::initial_lut();
    // Each entry is the value divided by 16, rounded down: 15 gives 0, 16 gives 1 and 255 gives
    // 15.
    const std::pair<int, int> cases[] = {{0, 0}, {15, 0}, {16, 1}, {127, 7}, {128, 8}, {240, 15}, {255, 15}};
    for (const auto& [value, index] : cases) EXPECT_EQ(lut[static_cast<size_t>(value)], index) << value;
}

TEST(Lut, AnEntryIsSetFromAColourIndexAndAFilesBytesPassWhole) {
    image::Lut lut;
    lut.set(3, image::ColourIndex(15));
    // Comes after the first set, so entry 3 must lose its 15.
    lut.fill(image::ColourIndex(0));
    lut.set(200, image::ColourIndex(9));
    EXPECT_EQ(lut[3], 0);
    EXPECT_EQ(lut[200], 9);

    // A LUT file may hold any byte; it comes in and goes out as it is.
    formats::Lut bytes{};
    for (size_t v = 0; v < bytes.size(); ++v) bytes[v] = static_cast<uint8_t>(255 - v);
    const image::Lut from_file(bytes);
    EXPECT_EQ(from_file[0], 255);
    EXPECT_EQ(from_file.file_bytes(), bytes);
}

TEST(LutDeathTest, AColourIndexOver15IsRefused) {
#ifndef NDEBUG
    EXPECT_DEATH((void)image::ColourIndex(16), "a colour index is 0");
    EXPECT_DEATH((void)image::ColourIndex(-1), "a colour index is 0");
#else
    GTEST_SKIP() << "the check is an assertion of the debug builds";
#endif
}

}  // namespace
