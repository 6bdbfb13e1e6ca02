// The adapter's character generator: code page 437 in 8 x 14 cells, row 0 at the
// top, bit 7 the leftmost pixel. The table is made by the build from console fonts.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

extern const std::array<std::array<uint8_t, 14>, 256> FONT_8X14;

}  // namespace pc
