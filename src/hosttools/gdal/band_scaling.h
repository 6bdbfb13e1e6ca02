// Raster values of any type in the 0-255 of an 8-bit image: a straight line
// from a low value (0) to a high value (255), clipped at both ends.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace hosttools {

struct LinearScale {
    double low = 0;      // becomes bottom
    double high = 255;   // becomes 255
    uint8_t bottom = 0;  // 1 when 0 is kept for no-data
};

// The p % point of values by nearest rank: the smallest value that at least
// p % of the values do not exceed (p = 0 gives the smallest value). Values are
// reordered; there must be at least one.
void percentile_points(std::vector<double>& values, double low_percent, double high_percent, double& low, double& high);

// The same points from counts: counts[i] values equal first_value + i. There
// must be at least one value.
void percentile_points(std::span<const uint64_t> counts, int first_value, double low_percent, double high_percent,
                       double& low, double& high);

// bottom + round((v - low) * (255 - bottom) / (high - low)), clipped to
// bottom-255. When high equals low the line is a step: values up to low give
// bottom, values above it 255.
uint8_t scale_value(double value, const LinearScale& scale);

}  // namespace hosttools
