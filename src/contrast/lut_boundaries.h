// The colour changes of a LUT and the merge of a manual painting into it.
#pragma once

#include <array>
#include <cstdint>

#include "contrast/histogram_state.h"
#include "image/shared_state.h"

namespace contrast {

// Every value b in 1 ... 255 whose colour differs from that of b - 1, ascending.
void find_lut_boundaries(const image::Lut& LUT, BoundaryList& boundaries);

// With an overlay only the painted entries (not TRANSPARENT_ENTRY) replace
// those of the LUT; without one the LUT becomes the pending table, unpainted
// entries included.
void merge_manual_stretch(bool overlay, image::Lut& LUT, const std::array<uint8_t, VALUES>& pending);

}  // namespace contrast
