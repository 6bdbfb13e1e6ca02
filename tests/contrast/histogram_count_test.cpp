/*
 * Checks the counting layer beneath the histogram screen by direct calls, without running the
 * command: bar heights, percentages, the pixels counted in a view, and the refresh that joins them
 * behind a cache key. The first two tests feed hand-made counts to the functions, while the others
 * put an image in the store through load_image and count its view. The RefreshHistogram fixture
 * keeps store, state and percentages between calls, because its tests turn on what a second
 * refresh leaves alone. The table tests fill their output with -1 first, so that a value the
 * function skips can't pass for a 0.
 */
#include "contrast/histogram_count.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "contrast_test_support.h"

namespace {

using contrast::BarHeights;
using contrast::Histogram;
using contrast::ValuePercentages;

// Spreads a sparse table over the whole histogram, with unnamed values left at 0. The keys index
// the array directly, so they must lie in 0 to 255.
Histogram histogram_of(const std::map<int, uint32_t>& counts) {
    Histogram histogram{};
    for (const auto& [value, count] : counts) histogram[static_cast<size_t>(value)] = count;
    return histogram;
}

struct BarCase {
    std::string name;
    std::map<int, uint32_t> counts;
    std::map<int, int16_t> heights;  // every other value has height 0
};

// A height is 256 * count / tallest, truncated: with 100 as the tallest inner count, a count of 1
// gives 2.56 and so 2. Values 0 and 255 don't take part in the search for the tallest and are cut
// at 256 when they exceed it, as 500 against 100 does. With nothing between them the larger end
// sets the scale, so 30 against 60 gives 128.
TEST(BarHeights, ScaleToTheTallestOfValues1To254AndCutTheEnds) {
    const std::vector<BarCase> cases = {
        {"every pixel 0", {{0, 1000}}, {{0, 256}}},
        {"empty view", {}, {}},
        {"spike at 0 above the tallest inner bar",
         {{0, 500}, {10, 100}, {20, 50}, {30, 1}},
         {{0, 256}, {10, 256}, {20, 128}, {30, 2}}},
        {"spike at 255 above the tallest inner bar",
         {{255, 9000}, {100, 10}, {101, 5}},
         {{255, 256}, {100, 256}, {101, 128}}},
        {"more 255s than 0s and nothing between", {{0, 30}, {255, 60}}, {{0, 128}, {255, 256}}},
        {"as many 0s as 255s", {{0, 40}, {255, 40}}, {{0, 256}, {255, 256}}},
        {"ends below the inner scale", {{0, 25}, {7, 100}, {255, 75}}, {{0, 64}, {7, 256}, {255, 192}}},
        {"first of two equal inner maxima", {{3, 3}, {200, 3}, {9, 1}}, {{3, 256}, {200, 256}, {9, 85}}},
    };
    for (const BarCase& c : cases) {
        BarHeights heights{};
        heights.fill(-1);
        contrast::compute_bar_heights(histogram_of(c.counts), heights);
        for (int v = 0; v < 256; ++v) {
            const auto found = c.heights.find(v);
            const int16_t expected = found == c.heights.end() ? int16_t{0} : found->second;
            EXPECT_EQ(heights[static_cast<size_t>(v)], expected) << c.name << ", value " << v;
        }
    }
}

// The function gets pixel_count apart from the counts, so a new row must keep it equal to their
// sum.
struct PercentCase {
    std::string name;
    int32_t pixel_count;
    std::map<int, uint32_t> counts;
    std::map<int, int16_t> percentages;
};

// With 300 pixels, three counts of 1 bring 100 / 300 each; the rests add up to 300 at value 2,
// which gets the 1. With 3 pixels a whole-number carry would give 200 / 3 = 66 rest 2, then 102 /
// 3 = 34, where 33 is expected.
TEST(ValuePercentages, CarryTheRemainderOnWithTheRuleOfTheViewSize) {
    const std::vector<PercentCase> cases = {
        // 100 or more pixels: whole-number carry.
        {"remainders add up to a percent", 300, {{0, 1}, {1, 1}, {2, 1}, {3, 297}}, {{0, 0}, {1, 0}, {2, 1}, {3, 99}}},
        {"one pixel short of a percent", 150, {{0, 1}, {1, 149}}, {{0, 0}, {1, 100}}},
        {"exactly 100 pixels", 100, {{0, 37}, {128, 63}}, {{0, 37}, {128, 63}}},
        // Fewer than 100: the floating-point carry, which never hands on the
        // fraction of a pixel that the whole-number rule would.
        {"two thirds and one third", 3, {{0, 2}, {1, 1}}, {{0, 66}, {1, 33}}},
        {"seven pixels", 7, {{0, 1}, {1, 2}, {2, 4}}, {{0, 14}, {1, 28}, {2, 57}}},
        {"a single pixel", 1, {{200, 1}}, {{200, 100}}},
    };
    for (const PercentCase& c : cases) {
        ValuePercentages percentages{};
        percentages.fill(-1);
        contrast::compute_percentages(histogram_of(c.counts), c.pixel_count, percentages);
        for (int v = 0; v < 256; ++v) {
            const auto found = c.percentages.find(v);
            const int16_t expected = found == c.percentages.end() ? int16_t{0} : found->second;
            EXPECT_EQ(percentages[static_cast<size_t>(v)], expected) << c.name << ", value " << v;
        }
    }
}

TEST(CountHistogram, CountsOnlyThePixelsOfTheView) {
    image::SharedState s;
    image::ImageStore store;
    // Every pixel of the 6 x 40 image has its own value.
    contrast_test::load_image(store, s, 6, 40, [](int l, int p) { return static_cast<uint8_t>(l * 40 + p); });
    s.image.view.first_line = 2;
    s.image.view.last_line = 4;
    s.image.view.first_pixel = 5;
    s.image.view.last_pixel = 37;

    Histogram histogram{};
    contrast::count_histogram(store, s.image.view, s.image.dimensions, s.image.line_buffer, histogram);

    for (int l = 0; l < 6; ++l) {
        for (int p = 0; p < 40; ++p) {
            const bool inside = l >= 1 && l <= 3 && p >= 4 && p <= 36;
            EXPECT_EQ(histogram[static_cast<size_t>(l * 40 + p)], inside ? 1u : 0u) << "line " << l << " pixel " << p;
        }
    }
    EXPECT_EQ(contrast::view_pixel_count(s.image.view), 3 * 33);
}

TEST(CountHistogram, ReachesTheSecondBank) {
    image::SharedState s;
    image::ImageStore store;
    contrast_test::load_image(store, s, 256, 512, [](int l, int) { return static_cast<uint8_t>(l >= 128 ? 200 : 10); });
    Histogram histogram{};
    contrast::count_histogram(store, s.image.view, s.image.dimensions, s.image.line_buffer, histogram);
    EXPECT_EQ(histogram[10], 128u * 512u);
    EXPECT_EQ(histogram[200], 128u * 512u);
}

class RefreshHistogram : public testing::Test {
protected:
    void refresh() {
        contrast::refresh_histogram(store, s.image.view, s.image.dimensions, s.image.line_buffer,
                                    s.histogram_cache.histogram_key, s.histogram_cache.histogram,
                                    s.histogram_cache.bar_heights, percentages, s.histogram_cache.statistics_valid);
    }
    // The 4 x 25 image has 100 pixels, so a uniform image gives a count of 100 and also 100
    // percent.
    void store_all(uint8_t value) {
        contrast_test::load_image(store, s, 4, 25, [value](int, int) { return value; });
    }

    image::SharedState s;
    image::ImageStore store;
    ValuePercentages percentages{};
};

TEST_F(RefreshHistogram, CountsOnceWhileTheViewStaysAndAgainAfterAnInvalidation) {
    store_all(7);
    refresh();
    EXPECT_EQ(s.histogram_cache.histogram[7], 100u);
    EXPECT_EQ(s.histogram_cache.bar_heights[7], 256);
    EXPECT_EQ(percentages[7], 100);
    EXPECT_EQ(s.histogram_cache.histogram_key, s.image.view);
    // Refresh doesn't set this flag here; the test does, to see later whether a refresh cleared
    // it.
    s.histogram_cache.statistics_valid = true;

    // The store changes behind the cache's back: nothing is counted again.
    const image::ViewRecord view = s.image.view;
    store_all(9);
    // Loading has just invalidated the key, so the saved one is put back to make the cache look
    // current.
    s.histogram_cache.histogram_key = view;
    refresh();
    EXPECT_EQ(s.histogram_cache.histogram[7], 100u);
    EXPECT_TRUE(s.histogram_cache.statistics_valid);

    // A load or the Filters menu sets the key's first value to -1.
    s.histogram_cache.histogram_key.first_line = -1;
    refresh();
    EXPECT_EQ(s.histogram_cache.histogram[7], 0u);
    EXPECT_EQ(s.histogram_cache.histogram[9], 100u);
    EXPECT_EQ(s.histogram_cache.bar_heights[9], 256);
    EXPECT_FALSE(s.histogram_cache.statistics_valid);
}

TEST_F(RefreshHistogram, AnyOfTheEightViewValuesIsPartOfTheKey) {
    store_all(3);
    refresh();
    s.histogram_cache.statistics_valid = true;
    // One changed field is enough for the key to differ, and the cleared flag shows that the
    // refresh took the counting path.
    s.image.view.origin_row = static_cast<int16_t>(s.image.view.origin_row + 1);
    refresh();
    EXPECT_FALSE(s.histogram_cache.statistics_valid);
    EXPECT_EQ(s.histogram_cache.histogram_key, s.image.view);
}

}  // namespace
