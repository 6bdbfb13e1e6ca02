// The colour the workbench shows for each pixel value: through the LUT to one
// of 16 colour indices and the palette record, or, in the 256-colour view,
// straight through a 256-colour palette file.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "image/image_formats.h"
#include "image/shared_state.h"
#include "ui/screen.h"

namespace hosttools {

inline constexpr int VGA_PALETTE_FILE_BYTES = 1024;

using Rgb8 = std::array<uint8_t, 3>;
using ValueColours = std::array<Rgb8, 256>;
using VgaPaletteBytes = std::span<const uint8_t, VGA_PALETTE_FILE_BYTES>;

// The start-up palette record of a VGA: the standard registers as a grey ramp.
inline constexpr ui::PaletteRecord INITIAL_PALETTE{{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}, 1};

// The 16-colour picture: value v shows colour index LUT[v], and the index its
// colour as the display's mode set followed by applying the record gives it.
void sixteen_colour_view(const image::Lut& lut, const ui::PaletteRecord& palette, ValueColours& colours);

// The 256-colour view with a palette file loaded: value v shows entry v of the
// file (identity mapping), or, given a LUT, the entry the view's linear stretch
// derived from the LUT picks.
void vga_256_view(VgaPaletteBytes palette_file, const image::Lut* lut, ValueColours& colours);

}  // namespace hosttools
