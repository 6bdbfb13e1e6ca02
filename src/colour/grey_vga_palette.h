// The 256-colour view's default colour table.
#pragma once

#include <array>
#include <cstdint>

namespace colour {

using VgaPalette = std::array<uint32_t, 256>;

// Entry k is grey level k / 4 in red, green and blue (packed 0x00BBGGRR).
void build_grey_vga_palette(VgaPalette& vga_palette);

}  // namespace colour
