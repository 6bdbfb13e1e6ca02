/*
 * Finds the low and high points of a band's values and maps values onto bytes between two such
 * points. Both forms of percentile_points take their ranks from nearest_rank, one over the values
 * themselves and one over their counts, so the same whole numbers give the same points either way.
 * scale_value then works on one value at a time and keeps no state.
 */
#include "hosttools/gdal/band_scaling.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace hosttools {

namespace {

// Returns an index from 0: 50 % of 5 values is ceil(2.5) = 3, so index 2. Percentages of 0 and
// above 100 are held to the first and last value.
size_t nearest_rank(double percent, uint64_t count) {
    // Multiply before dividing, so 2 % of 100 values is exactly rank 2.
    const double rank = std::ceil(percent * static_cast<double>(count) / 100.0);
    if (rank < 1) return 0;
    return static_cast<size_t>(std::min(rank, static_cast<double>(count))) - 1;
}

}  // namespace

void percentile_points(std::vector<double>& values, double low_percent, double high_percent, double& low,
                       double& high) {
    assert(!values.empty() && "percentile points of no values");
    assert(low_percent <= high_percent && "the low percentile lies above the high one");
    const size_t low_rank = nearest_rank(low_percent, values.size());
    const size_t high_rank = nearest_rank(high_percent, values.size());
    const auto first = values.begin();
    // Puts the value of this rank where a full sort would, without the cost of sorting the rest.
    std::nth_element(first, first + static_cast<std::ptrdiff_t>(low_rank), values.end());
    low = values[low_rank];
    // Everything from low_rank on is at least low, so the high point lies there.
    std::nth_element(first + static_cast<std::ptrdiff_t>(low_rank), first + static_cast<std::ptrdiff_t>(high_rank),
                     values.end());
    high = values[high_rank];
}

void percentile_points(std::span<const uint64_t> counts, int first_value, double low_percent, double high_percent,
                       double& low, double& high) {
    uint64_t total = 0;
    for (const uint64_t n : counts) total += n;
    assert(total > 0 && "percentile points of no values");
    const size_t low_rank = nearest_rank(low_percent, total);
    const size_t high_rank = nearest_rank(high_percent, total);
    // The value at rank r is the first whose running count passes r.
    uint64_t below = 0;
    bool low_found = false;
    for (size_t i = 0; i < counts.size(); ++i) {
        below += counts[i];
        // With counts 3, 0, 2 from 10 the running counts are 3, 3, 5: rank 2 gives 10 and rank 3
        // gives 12. An empty count never raises the sum, so it is never chosen.
        if (!low_found && below > low_rank) {
            low = first_value + static_cast<double>(i);
            low_found = true;
        }
        if (below > high_rank) {
            high = first_value + static_cast<double>(i);
            return;
        }
    }
}

uint8_t scale_value(double value, const LinearScale& scale) {
    // Handled apart because the slope below would divide by zero.
    if (scale.high == scale.low) return value <= scale.low ? scale.bottom : 255;
    const double steps = 255.0 - scale.bottom;
    // Adding 0.5 before floor rounds halves up. From 0 to 1000 with bottom 1, 500 becomes 1 +
    // floor(127.5) = 128.
    const double scaled = scale.bottom + std::floor((value - scale.low) * (steps / (scale.high - scale.low)) + 0.5);
    // Negated so that NaN, which fails every comparison, gives bottom and never reaches the cast.
    if (!(scaled > scale.bottom)) return scale.bottom;
    if (scaled >= 255) return 255;
    return static_cast<uint8_t>(scaled);
}

}  // namespace hosttools
