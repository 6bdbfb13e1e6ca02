/*
 * Blanks the second image outside the mask's limits, one line per step of the shared engine pass.
 */
#include <algorithm>

#include "multi/engine_pass.h"

namespace multi {

formats::FileResult mask_engine(pc::Dos& dos, EngineLines& lines, int low, int high) {
    // Clamping comes before the narrowing: 300 becomes 255, where a bare cast would wrap to 44.
    const auto lo = static_cast<uint8_t>(std::clamp(low, 0, 255));
    const auto hi = static_cast<uint8_t>(std::clamp(high, 0, 255));
    return run_engine_pass(dos, lines, [&](int line, int n) {
        mask_line(std::span(lines.first).first(static_cast<size_t>(n)), lines.second, lo, hi);
        image::store_line(lines.store, lines.second, line - 1, lines.dimensions.pixels);
    });
}

}  // namespace multi
