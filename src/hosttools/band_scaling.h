// Raster values of any type in the 0-255 of an 8-bit image: a straight line
// from a low value (0) to a high value (255), clipped at both ends.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace hosttools {

struct LinearScale {
    double low = 0;     // becomes 0
    double high = 255;  // becomes 255
};

// The p % point of values by nearest rank: the smallest value that at least
// p % of the values do not exceed (p = 0 gives the smallest value). Values are
// reordered; there must be at least one.
void percentile_points(std::vector<double>& values, double low_percent, double high_percent, double& low, double& high);

// The same points from counts: counts[i] values equal first_value + i. There
// must be at least one value.
void percentile_points(std::span<const uint64_t> counts, int first_value, double low_percent, double high_percent,
                       double& low, double& high);

// round((v - low) * 255 / (high - low)), clipped to 0-255. When high equals low
// the line is a step: values up to low give 0, values above it 255.
uint8_t scale_value(double value, const LinearScale& scale);

}  // namespace hosttools
