// The 256-colour view's value mapping: how the view reads a LUT.
#pragma once

#include <array>
#include <cstdint>

#include "formats/file_records.h"

namespace formats {

// mapping[v] is the colour-table index that shows pixel value v.
using VgaMapping = std::array<uint8_t, 256>;

// identity: the user chose a palette file, whose entries are the values
// themselves. Otherwise the LUT's stretch spread over all 256 entries: from the
// first value the LUT lifts off colour 0 to the last before it reaches 15.
void build_vga_remap(const Lut& LUT, bool identity, VgaMapping& mapping);

}  // namespace formats
