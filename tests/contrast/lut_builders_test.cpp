/*
 * Checks the code that fills and reads the 256-entry table from image value to display colour:
 * linear stretch, histogram equalisation, merging of a manual painting and listing of colour
 * changes. The stretch and equalisation tests start from a table of recognisable marks, run a
 * builder and compare the result as run-length text or entry by entry, so both written and
 * untouched entries show. Equalisation takes a histogram together with a view, and the tests keep
 * the view's pixel count equal to the histogram's sum.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contrast/equalisation.h"
#include "contrast/linear_stretch.h"
#include "contrast/lut_boundaries.h"
#include "image/shared_state.h"

namespace {

// A LUT that shows which entries a builder left alone.
image::Lut marked_lut() {
    image::Lut lut{};
    // The marks run from 100 to 149, above colour 15, so an entry that a builder skipped cannot
    // pass for a colour.
    for (int v = 0; v < 256; ++v) lut.file_bytes()[static_cast<size_t>(v)] = static_cast<uint8_t>(100 + v % 50);
    return lut;
}

// Colour runs of a LUT over values first ... last: "colour x count" pieces.
std::string runs(const image::Lut& lut, int first, int last) {
    std::string text;
    int start = first;
    for (int v = first; v <= last; ++v) {
        // At the last value the first test decides alone, so entry last + 1 is not read; for last
        // = 255 it would lie past the table.
        if (v == last || lut[static_cast<size_t>(v + 1)] != lut[static_cast<size_t>(v)]) {
            if (!text.empty()) text += ' ';
            text += std::to_string(lut[static_cast<size_t>(v)]) + "x" + std::to_string(v - start + 1);
            start = v + 1;
        }
    }
    return text;
}

struct LinearCase {
    std::string name;
    bool overlay;
    // An index is the value plus 1, so 1 and 256 stand for the values 0 and 255.
    int left;  // value indices
    int right;
    std::string expected;  // runs over all 256 values; for an overlay the outer values are checked apart
};

// The left limit's value gets colour 0 and the right one's 15; the values between share colours 1
// to 14, with the remainder going to the lowest colours. Limits 1 and 256 leave 254 = 14 x 18 + 2
// values between, so colours 1 and 2 take 19 values and the others 18.
TEST(BuildLinearStretch, LaysColours1To14EvenlyBetweenTheLimits) {
    const std::vector<LinearCase> cases = {
        {"whole range", false, 1, 256,
         "0x1 1x19 2x19 3x18 4x18 5x18 6x18 7x18 8x18 9x18 10x18 11x18 12x18 13x18 14x18 15x1"},
        {"adjacent limits make a threshold", false, 100, 101, "0x100 15x156"},
        {"fewer than 14 values between", false, 11, 17, "0x11 1x1 2x1 3x1 4x1 5x1 15x240"},
        {"exactly 14 values", false, 51, 66,
         "0x51 1x1 2x1 3x1 4x1 5x1 6x1 7x1 8x1 9x1 10x1 11x1 12x1 13x1 14x1 15x191"},
        {"15 values: colour 1 takes two", false, 1, 17,
         "0x1 1x2 2x1 3x1 4x1 5x1 6x1 7x1 8x1 9x1 10x1 11x1 12x1 13x1 14x1 15x240"},
    };
    for (const LinearCase& c : cases) {
        image::Lut lut = marked_lut();
        contrast::build_linear_stretch(c.overlay, c.left, c.right, lut);
        EXPECT_EQ(runs(lut, 0, 255), c.expected) << c.name;
    }
}

TEST(BuildLinearStretch, AnOverlayKeepsTheEntriesAtAndOutsideTheLimits) {
    const image::Lut before = marked_lut();
    image::Lut lut = before;
    // l = 40, r = 60: 19 values between them.
    contrast::build_linear_stretch(true, 41, 61, lut);
    // 19 = 14 + 5, so colours 1 to 5 take two values each. The limits' own entries, 40 and 60, are
    // not repainted.
    EXPECT_EQ(runs(lut, 41, 59), "1x2 2x2 3x2 4x2 5x2 6x1 7x1 8x1 9x1 10x1 11x1 12x1 13x1 14x1");
    for (int v = 0; v <= 40; ++v) EXPECT_EQ(lut[static_cast<size_t>(v)], before[static_cast<size_t>(v)]) << v;
    for (int v = 60; v <= 255; ++v) EXPECT_EQ(lut[static_cast<size_t>(v)], before[static_cast<size_t>(v)]) << v;

    // A second overlay with the same limits changes nothing more.
    const image::Lut once = lut;
    contrast::build_linear_stretch(true, 41, 61, lut);
    EXPECT_EQ(lut, once);
}

image::ViewRecord view_of(int lines, int pixels) {
    // Lines and pixels are counted from 1, so the view holds lines x pixels values. Braces reject
    // narrowing from int, hence the casts; the largest count used here, 4020, fits.
    return {1, static_cast<int16_t>(lines), 1, static_cast<int16_t>(pixels), 0, 0, 0, 0};
}

// 1024 pixels in 16 groups make 64 a group, which is 16 values of 4 pixels. Group g gets g x 15 /
// 16, rounded: groups 8 (7.5) and 9 (8.44) both become colour 8, and group 15 (14.06) stops at 14.
TEST(BuildEqualisation, AFlatHistogramGivesSixteenGroupsWithoutColour15) {
    contrast::Histogram histogram{};
    histogram.fill(4);
    image::Lut lut = marked_lut();
    contrast::build_equalisation(false, lut, histogram, view_of(4, 256));
    EXPECT_EQ(runs(lut, 0, 255), "0x16 1x16 2x16 3x16 4x16 5x16 6x16 7x16 8x32 9x16 10x16 11x16 12x16 13x16 14x16");
}

TEST(BuildEqualisation, AViewUnderEightPixelsClosesAGroupAtEveryValue) {
    contrast::Histogram histogram{};
    histogram[3] = 5;
    histogram[9] = 2;
    image::Lut lut = marked_lut();
    // 7 pixels over 16 groups round to a target of 0, which even a value without pixels reaches.
    contrast::build_equalisation(false, lut, histogram, view_of(1, 7));
    // Target 0: 256 groups and scale 15 / 256.
    for (int v = 0; v < 256; ++v) {
        const auto expected = static_cast<uint8_t>(std::lround(static_cast<float>(v) * (15.0f / 256.0f)));
        EXPECT_EQ(lut[static_cast<size_t>(v)], expected) << v;
    }
    EXPECT_EQ(lut[255], 15);
}

TEST(BuildEqualisation, SmallCountsAfterTheLastFullGroupTakeTheTopColour) {
    contrast::Histogram histogram{};
    // 160 pixels, target 10: values 0-14 close a group each, 15-255 share what is left.
    for (int v = 0; v < 15; ++v) histogram[static_cast<size_t>(v)] = 10;
    histogram[200] = 10;
    image::Lut lut = marked_lut();
    // Group 15 scales to 14.06 and group 16 to exactly 15, so only the values left over after 200
    // reach the top colour.
    contrast::build_equalisation(false, lut, histogram, view_of(10, 16));
    // 16 groups closed (the last at 200); 201-255 form group 16.
    EXPECT_EQ(runs(lut, 0, 14), "0x1 1x1 2x1 3x1 4x1 5x1 6x1 7x1 8x2 9x1 10x1 11x1 12x1 13x1");
    EXPECT_EQ(runs(lut, 15, 200), "14x186");
    EXPECT_EQ(runs(lut, 201, 255), "15x55");
}

TEST(BuildEqualisation, MaskedImagesUseFifteenLevelsAndLeaveValue255) {
    const std::vector<std::pair<std::string, contrast::Histogram>> cases = [] {
        std::vector<std::pair<std::string, contrast::Histogram>> list;
        contrast::Histogram flat{};
        flat.fill(4);
        list.emplace_back("flat", flat);
        contrast::Histogram blanked = flat;
        blanked[255] = 3000;
        list.emplace_back("mostly blanked", blanked);
        contrast::Histogram sparse{};
        sparse[0] = 1;
        sparse[254] = 1;
        sparse[255] = 100;
        list.emplace_back("sparse", sparse);
        contrast::Histogram all_blanked{};
        all_blanked[255] = 64;
        list.emplace_back("all blanked", all_blanked);
        return list;
    }();
    for (const auto& [name, histogram] : cases) {
        uint32_t total = 0;
        for (uint32_t count : histogram) total += count;
        image::Lut lut = marked_lut();
        // The blanked value 255 counts as part of the view, so the size is taken from the full
        // sum.
        contrast::build_equalisation(true, lut, histogram, view_of(1, static_cast<int>(total)));
        // Marks start at 100, so this bound also shows that every entry below 255 was written.
        for (int v = 0; v < 255; ++v) EXPECT_LE(lut[static_cast<size_t>(v)], 14) << name << ", value " << v;
        EXPECT_EQ(lut[255], marked_lut()[255]) << name;
        EXPECT_EQ(lut[0], 0) << name;
    }
}

TEST(LutBoundaries, ListEveryColourChange) {
    // One list serves all three calls, so a call must not keep the count left by the one before.
    contrast::BoundaryList boundaries;
    contrast::find_lut_boundaries(image::initial_lut(), boundaries);
    ASSERT_EQ(boundaries.count, 15);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(boundaries.entries[static_cast<size_t>(i)], 16 * (i + 1));

    image::Lut flat{};
    contrast::find_lut_boundaries(flat, boundaries);
    EXPECT_EQ(boundaries.count, 0);

    image::Lut alternating{};
    for (int v = 0; v < 256; ++v) alternating.set(static_cast<size_t>(v), image::ColourIndex(v % 2));
    contrast::find_lut_boundaries(alternating, boundaries);
    // 256 entries can change colour at most 255 times. An entry names the first value of the new
    // colour.
    ASSERT_EQ(boundaries.count, 255);
    EXPECT_EQ(boundaries.entries[0], 1);
    EXPECT_EQ(boundaries.entries[254], 255);
}

TEST(MergeManualStretch, OverlayTakesOnlyPaintedEntries) {
    std::array<uint8_t, 256> pending{};
    pending.fill(contrast::TRANSPARENT_ENTRY);
    pending[10] = 3;
    // Colour 0 counts as painted; only TRANSPARENT_ENTRY means untouched.
    pending[11] = 0;

    image::Lut lut = image::initial_lut();
    contrast::merge_manual_stretch(true, lut, pending);
    image::Lut expected = image::initial_lut();
    expected.set(10, image::ColourIndex(3));
    expected.set(11, image::ColourIndex(0));
    EXPECT_EQ(lut, expected);

    lut = image::initial_lut();
    contrast::merge_manual_stretch(false, lut, pending);
    // Without overlay the pending table is taken whole, transparent entries included.
    EXPECT_EQ(lut.file_bytes(), pending);
}

}  // namespace
