// The histogram command's own record: what it keeps from one call to the next
// (percentages and statistics, which live as long as the histogram) and the
// state of the screen that is open (cursor, limits, the manual painting).
#pragma once

#include <array>
#include <cstdint>

namespace contrast {

inline constexpr int VALUES = 256;
// An entry of the pending table that nothing was painted on.
inline constexpr uint8_t TRANSPARENT_ENTRY = 16;

using ValuePercentages = std::array<int16_t, VALUES>;

struct HistogramStatistics {
    float mean = 0.0f;
    float standard_deviation = 0.0f;
    float skewness = 0.0f;
    float pointedness = 0.0f;
    float entropy = 0.0f;
};

// Beside the caller's two limits (value indices 1 ... 256): their bar columns
// and range sums.
struct LimitState {
    int16_t left_column = 2 * 1 + 63;
    int16_t right_column = 2 * 256 + 63;
    int16_t left_sum = 0;
    int16_t right_sum = 0;
};

struct BoundaryList {
    std::array<int16_t, 255> entries{};
    int16_t count = 0;
};

struct ManualStretchState {
    std::array<uint8_t, VALUES> pending{};
    std::array<uint8_t, VALUES> working{};
    std::array<uint8_t, VALUES> bar_colours{};
    BoundaryList boundaries{};
    int16_t cursor = 1;          // value index 1 ... 256
    int16_t boundary_index = 1;  // 1 ... count
    int16_t enter_count = 0;
    int16_t selection = 1;  // 1 ... 16; the paint colour is selection - 1
};

struct HistogramRecord {
    ValuePercentages percentages{};
    HistogramStatistics statistics{};
    int16_t view_cursor = 0;  // the value under the inspection cursor, 0 ... 255
    LimitState limits{};
    ManualStretchState manual{};
};

}  // namespace contrast
