// The red, green and blue levels (0-3) of an EGA palette-register value rgbRGB,
// and the value a choice of levels makes.
#pragma once

#include <array>
#include <cstdint>

namespace colour {

inline constexpr int PALETTE_ENTRIES = 16;
inline constexpr int MAX_LEVEL = 3;

enum class Primary { RED = 0, GREEN = 1, BLUE = 2 };

// What each level of each primary adds to a register value: level 1 is the
// low-intensity bit, level 2 the full-intensity bit, level 3 both.
inline constexpr std::array<std::array<uint8_t, 4>, 3> LEVEL_VALUES{{
    {0, 32, 4, 36},  // red
    {0, 16, 2, 18},  // green
    {0, 8, 1, 9},    // blue
}};

// Red, green and blue level of each of the 16 entries.
using LevelTable = std::array<std::array<int16_t, 3>, PALETTE_ENTRIES>;

uint8_t encode_levels(int red, int green, int blue);

// A register value of 64 or more (a loaded palette file may hold one) shows the
// levels of its low six bits, the only bits the attribute controller keeps.
void decode_palette_levels(const std::array<uint8_t, PALETTE_ENTRIES>& registers, LevelTable& levels);

}  // namespace colour
