// The colour the workbench shows for each pixel value: through the LUT to one
// of 16 colour indices and the palette record, or, in the 256-colour view,
// straight through a 256-colour palette file.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "formats/file_records.h"

namespace hosttools {

inline constexpr int VGA_PALETTE_FILE_BYTES = 1024;

using Rgb8 = std::array<uint8_t, 3>;
using ValueColours = std::array<Rgb8, 256>;
using VgaPaletteBytes = std::span<const uint8_t, VGA_PALETTE_FILE_BYTES>;

// The 16-colour picture: value v shows colour index LUT[v], and the index its
// colour as the display's mode set followed by applying the record gives it.
void sixteen_colour_view(const formats::Lut& lut, const formats::PaletteRecord& palette, ValueColours& colours);

// The 256-colour view with a palette file loaded: value v shows entry v of the
// file (identity mapping), or, given a LUT, the entry the view's linear stretch
// derived from the LUT picks.
void vga_256_view(VgaPaletteBytes palette_file, const formats::Lut* lut, ValueColours& colours);

}  // namespace hosttools
