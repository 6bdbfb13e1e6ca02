/*
 * Fills the mapping with each value itself, or with a linear stretch whose ends come from scanning
 * the LUT for its first nonzero entry and its first 15.
 */
#include "formats/vga_remap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace formats {

void build_vga_remap(const Lut& LUT, bool identity, VgaMapping& mapping) {
    if (identity) {
        for (size_t k = 0; k < mapping.size(); ++k) mapping[k] = static_cast<uint8_t>(k);
        return;
    }
    const auto lifted = std::find_if(LUT.begin(), LUT.end(), [](uint8_t c) { return c != 0; });
    int lo = lifted == LUT.end() ? 0 : static_cast<int>(lifted - LUT.begin());
    const auto white = std::find(LUT.begin(), LUT.end(), uint8_t{15});
    int hi = white == LUT.end() ? 255 : static_cast<int>(white - LUT.begin()) - 1;
    // A LUT starting at 15 gives hi = -1; the full range then keeps span above zero.
    if (hi <= lo) {
        lo = 0;
        hi = 255;
    }
    const double span = hi - lo;
    for (size_t k = 0; k < mapping.size(); ++k) {
        // With lo 50 and hi 200, value 125 gives 212.5 - 85 = 127.5, floored to 127.
        const double stretched = std::floor(static_cast<double>(k) * (255.0 / span) + lo * (-255.0) / span);
        // Rounded as the stretch always was: + 0.5, then truncated towards zero.
        const auto rounded = static_cast<int>(stretched + 0.5);
        mapping[k] = static_cast<uint8_t>(std::clamp(rounded, 0, 255));
    }
}

}  // namespace formats
