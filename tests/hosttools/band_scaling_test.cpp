// Percentile points by nearest rank and the straight line onto 0-255.
#include "hosttools/gdal/band_scaling.h"

#include <gtest/gtest.h>

namespace hosttools {
namespace {

struct PercentileCase {
    double low_percent;
    double high_percent;
    double low;
    double high;
};

// The rank is rounded up and is at least 1: 2.1 % of 50 is 1.05, so the second value, while 0 %
// still gives the first.
TEST(PercentilePoints, TakesTheSmallestValueThatEnoughValuesDoNotExceed) {
    // 1 ... 50 shuffled: the p % point of 50 values is value ceil(p / 2).
    const PercentileCase cases[] = {
        {0, 100, 1, 50}, {2, 98, 1, 49}, {2.1, 97.9, 2, 49}, {50, 50, 25, 25}, {10, 90, 5, 45}, {99, 100, 50, 50},
    };
    for (const auto& c : cases) {
        std::vector<double> values;
        // 17 and 50 share no factor, so i x 17 mod 50 meets each of 0 to 49 once. The vector is
        // filled anew for each case, so no case depends on what an earlier call did to it.
        for (int i = 0; i < 50; ++i) values.push_back((i * 17) % 50 + 1);
        double low = 0;
        double high = 0;
        percentile_points(values, c.low_percent, c.high_percent, low, high);
        EXPECT_EQ(low, c.low) << c.low_percent << " %";
        EXPECT_EQ(high, c.high) << c.high_percent << " %";
    }
}

TEST(PercentilePoints, OfOneValueIsThatValue) {
    std::vector<double> values{-7.5};
    double low = 0;
    double high = 0;
    percentile_points(values, 2, 98, low, high);
    EXPECT_EQ(low, -7.5);
    EXPECT_EQ(high, -7.5);
}

TEST(PercentilePoints, FromCountsOfEachValue) {
    // -2 once, 0 three times, 5 four times, 9 twice: ten values.
    const std::vector<uint64_t> counts{1, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 2};
    // The -2 passed below is the value of counts[0]. Of ten values, 10 % is rank 1 (-2), 10.1 % is
    // rank 2 (0), 40 % is rank 4 (the last 0) and 41 % is rank 5 (the first 5).
    const PercentileCase cases[] = {
        {0, 100, -2, 9}, {10, 90, -2, 9}, {10.1, 80, 0, 5}, {40, 40, 0, 0}, {41, 81, 5, 9}, {2, 98, -2, 9},
    };
    for (const auto& c : cases) {
        double low = 0;
        double high = 0;
        percentile_points(counts, -2, c.low_percent, c.high_percent, low, high);
        EXPECT_EQ(low, c.low) << c.low_percent << " %";
        EXPECT_EQ(high, c.high) << c.high_percent << " %";
    }
}

TEST(ScaleValue, RoundsHalvesUpAndClipsBothEnds) {
    const LinearScale scale{0, 1020};  // exactly a quarter per value
    // 2 scales to 0.5 and gives 1, 510 scales to 127.5 and gives 128.
    const std::pair<double, int> cases[] = {{-1, 0},    {0, 0},      {1, 0},      {2, 1},     {6, 2},
                                            {510, 128}, {1018, 255}, {1020, 255}, {5000, 255}};
    for (const auto& [value, want] : cases) EXPECT_EQ(scale_value(value, scale), want) << value;
}

// Equal ends leave no range to divide by, so the value itself still gives 0 and anything above it
// 255.
TEST(ScaleValue, IsAStepAtTheValueWhenBothEndsAreOne) {
    const LinearScale scale{7, 7};
    EXPECT_EQ(scale_value(6.9, scale), 0);
    EXPECT_EQ(scale_value(7, scale), 0);
    EXPECT_EQ(scale_value(7.1, scale), 255);
}

}  // namespace
}  // namespace hosttools
