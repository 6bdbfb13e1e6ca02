// Pictures at the monitor's 4:3: every source row lands where its share of
// the height puts it, with its colours kept and mixed only at the seams.
#include "platform/common/monitor_shape.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

// A frame of width x height whose row y is grey (y * 255) / (height - 1), or a colour per row.
Frame rows_of(int width, int height, uint8_t (*grey)(int y, int height)) {
    Frame frame;
    frame.width_px = width;
    frame.height_px = height;
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width * 3; ++i) frame.rgb.push_back(grey(y, height));
    }
    return frame;
}

uint8_t at(const Frame& frame, int x, int y, int channel) {
    return frame.rgb[(static_cast<size_t>(y) * static_cast<size_t>(frame.width_px) + static_cast<size_t>(x)) * 3 +
                     static_cast<size_t>(channel)];
}

TEST(MonitorShape, GivesTheSizesOfTheFourByThreeMonitor) {
    const std::pair<std::pair<int, int>, std::pair<int, int>> cases[] = {
        {{640, 350}, {640, 480}},
        {{320, 200}, {320, 240}},
    };
    for (const auto& [raw, shaped] : cases) {
        const Frame out = monitor_shaped(rows_of(raw.first, raw.second, [](int, int) -> uint8_t { return 9; }));
        EXPECT_EQ(out.width_px, shaped.first);
        EXPECT_EQ(out.height_px, shaped.second);
        ASSERT_EQ(out.rgb.size(), static_cast<size_t>(shaped.first * shaped.second * 3));
        // A flat picture stays flat to the last row.
        EXPECT_EQ(std::count(out.rgb.begin(), out.rgb.end(), 9), static_cast<long>(out.rgb.size()));
    }
}

TEST(MonitorShape, KeepsTheTopAndBottomRowsAndMixesOnlyNeighbours) {
    // 200 rows onto 240: each output row covers 5/6 of a source row, so row r
    // lies within source rows floor(5r/6) and floor((5r + 4)/6).
    const Frame raw = rows_of(320, 200, [](int y, int) -> uint8_t { return y % 2 == 0 ? 0 : 240; });
    const Frame out = monitor_shaped(raw);
    EXPECT_EQ(at(out, 0, 0, 0), 0);
    EXPECT_EQ(at(out, 3, 239, 2), 240);
    for (int r = 0; r < out.height_px; ++r) {
        const int first = 5 * r / 6;
        const int last = (5 * r + 4) / 6;
        const uint8_t low = std::min(at(raw, 0, first, 0), at(raw, 0, last, 0));
        const uint8_t high = std::max(at(raw, 0, first, 0), at(raw, 0, last, 0));
        EXPECT_GE(at(out, 1, r, 1), low) << "row " << r;
        EXPECT_LE(at(out, 1, r, 1), high) << "row " << r;
    }
    // Row 1 covers 5/6 .. 10/6: 1/6 of row 0 (black) and 4/6 of row 1 (240), so 240 x 4/5 = 192.
    EXPECT_EQ(at(out, 2, 1, 0), 192);
}

}  // namespace
}  // namespace pc
