/*
 * Replaces each line of the image in memory with the masked line of the second file, the old line
 * serving as its own mask before it is overwritten.
 */
#include <algorithm>

#include "multi/engine_pass.h"

namespace multi {

void mask_engine(EngineLines& lines, int low, int high, pc::DosError& error) {
    // Clamping has to come before the narrowing cast: 300 becomes 255 here, where the cast alone
    // would wrap it to 44.
    const auto lo = static_cast<uint8_t>(std::clamp(low, 0, 255));
    const auto hi = static_cast<uint8_t>(std::clamp(high, 0, 255));
    int combined = 0;
    run_engine_pass(
        lines,
        [&](int line, int n) {
            mask_line(std::span(lines.first).first(static_cast<size_t>(n)), lines.second, lo, hi);
            image::store_line(lines.store, lines.second, line - 1, lines.dimensions.pixels);
        },
        combined, error);
}

}  // namespace multi
