/*
 * Converts in both directions between three colour levels and a six-bit register value; encoding
 * the decoded levels of a value below 64 gives that value back.
 */
#include "colour/palette_levels.h"

#include <cassert>
#include <cstddef>

namespace colour {

uint8_t encode_levels(int red, int green, int blue) {
    assert(red >= 0 && red <= MAX_LEVEL && green >= 0 && green <= MAX_LEVEL && blue >= 0 && blue <= MAX_LEVEL &&
           "levels run from 0 to 3");
    // Each primary owns two bits that no other uses, so the sum never carries: levels 3, 1, 0 give
    // 36 + 16 + 0 = 52.
    return static_cast<uint8_t>(LEVEL_VALUES[0][static_cast<size_t>(red)] +
                                LEVEL_VALUES[1][static_cast<size_t>(green)] +
                                LEVEL_VALUES[2][static_cast<size_t>(blue)]);
}

void decode_palette_levels(const std::array<uint8_t, PALETTE_ENTRIES>& registers, LevelTable& levels) {
    for (size_t e = 0; e < registers.size(); ++e) {
        const int p = registers[e] & 0x3F;
        // Level = 2 x the full-intensity bit (0-2) + the low-intensity bit (3-5).
        levels[e][0] = static_cast<int16_t>(2 * ((p >> 2) & 1) + ((p >> 5) & 1));
        levels[e][1] = static_cast<int16_t>(2 * ((p >> 1) & 1) + ((p >> 4) & 1));
        levels[e][2] = static_cast<int16_t>(2 * (p & 1) + ((p >> 3) & 1));
    }
}

}  // namespace colour
