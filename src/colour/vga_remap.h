// The 256-colour view's value mapping and its default colour table.
#pragma once

#include <array>
#include <cstdint>

#include "image/shared_state.h"

namespace colour {

using VgaPalette = std::array<uint32_t, 256>;
// mapping[v] is the colour-table index that shows pixel value v.
using VgaMapping = std::array<uint8_t, 256>;

// identity: the user chose a palette file, whose entries are the values
// themselves. Otherwise the LUT's stretch spread over all 256 entries: from the
// first value the LUT lifts off colour 0 to the last before it reaches 15.
void build_vga_remap(const image::Lut& LUT, bool identity, VgaMapping& mapping);

// Entry k is grey level k / 4 in red, green and blue (packed 0x00BBGGRR).
void build_grey_vga_palette(VgaPalette& vga_palette);

}  // namespace colour
