/*
 * Resamples the rows of a frame to three quarters of its width and leaves the columns alone,
 * summing for each output row the source rows it overlaps.
 */
#include "platform/common/monitor_shape.h"

#include <algorithm>
#include <cmath>

namespace pc {

Frame monitor_shaped(const Frame& raw) {
    Frame shaped;
    shaped.width_px = raw.width_px;
    shaped.height_px = raw.width_px * 3 / 4;
    // A width of 1 gives height 3 / 4 = 0; such a frame comes back as it is, before step divides
    // by that height.
    if (raw.width_px <= 0 || raw.height_px <= 0 || shaped.height_px <= 0) return raw;
    const auto row_bytes = static_cast<size_t>(raw.width_px) * 3;
    shaped.rgb.assign(row_bytes * static_cast<size_t>(shaped.height_px), 0);
    // Output row r covers source rows [r * step, (r + 1) * step).
    const double step = static_cast<double>(raw.height_px) / shaped.height_px;
    std::vector<double> sums(row_bytes);
    for (int r = 0; r < shaped.height_px; ++r) {
        const double top = r * step;
        const double bottom = top + step;
        std::fill(sums.begin(), sums.end(), 0.0);
        for (auto y = static_cast<int>(std::floor(top)); y < bottom && y < raw.height_px; ++y) {
            // The overlap of source row y with the output row. From 350 rows to 480, step is
            // 0.729: output row 1 spans 0.729 to 1.458 and takes 0.271 of row 0 and 0.458 of row
            // 1.
            const double weight = std::min<double>(y + 1, bottom) - std::max<double>(y, top);
            const uint8_t* source = raw.rgb.data() + static_cast<size_t>(y) * row_bytes;
            for (size_t i = 0; i < row_bytes; ++i) sums[i] += weight * source[i];
        }
        uint8_t* out = shaped.rgb.data() + static_cast<size_t>(r) * row_bytes;
        for (size_t i = 0; i < row_bytes; ++i)
            out[i] = static_cast<uint8_t>(std::clamp(std::lround(sums[i] / step), 0L, 255L));
    }
    return shaped;
}

}  // namespace pc
