#include "contrast/lut_boundaries.h"

namespace contrast {

void find_lut_boundaries(const image::Lut& LUT, BoundaryList& boundaries) {
    boundaries.count = 0;
    for (int v = 1; v < VALUES; ++v) {
        // Starting at 1 allows at most 255 changes, which just fills entries.
        if (LUT[v] != LUT[v - 1]) boundaries.entries[boundaries.count++] = static_cast<int16_t>(v);
    }
}

void merge_manual_stretch(bool overlay, image::Lut& LUT, const std::array<uint8_t, VALUES>& pending) {
    if (!overlay) {
        // The unpainted entries go in as the pending table holds them (16),
        // which the screen shows as colour 0.
        LUT = image::Lut(pending);
        return;
    }
    for (int v = 0; v < VALUES; ++v) {
        if (pending[v] != TRANSPARENT_ENTRY) LUT.set(v, image::ColourIndex(pending[v]));
    }
}

}  // namespace contrast
