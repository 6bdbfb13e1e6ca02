// The 64 EGA colours, written out from the rgbRGB rule rather than taken from the
// adapter: bits 5, 4, 3 (r, g, b) add a third of full intensity, 0x55, to red,
// green and blue; bits 2, 1, 0 (R, G, B) add two thirds, 0xAA.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace test_support {

// Row k holds the values 8k ... 8k + 7: its secondary bits rgb are the bits of k,
// its primary bits RGB those of the column.
inline constexpr std::array<uint32_t, 64> EGA_COLOURS{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAAAA00, 0xAAAAAA,  // 0-7
    0x000055, 0x0000FF, 0x00AA55, 0x00AAFF, 0xAA0055, 0xAA00FF, 0xAAAA55, 0xAAAAFF,  // 8-15: b
    0x005500, 0x0055AA, 0x00FF00, 0x00FFAA, 0xAA5500, 0xAA55AA, 0xAAFF00, 0xAAFFAA,  // 16-23: g
    0x005555, 0x0055FF, 0x00FF55, 0x00FFFF, 0xAA5555, 0xAA55FF, 0xAAFF55, 0xAAFFFF,  // 24-31: g, b
    0x550000, 0x5500AA, 0x55AA00, 0x55AAAA, 0xFF0000, 0xFF00AA, 0xFFAA00, 0xFFAAAA,  // 32-39: r
    0x550055, 0x5500FF, 0x55AA55, 0x55AAFF, 0xFF0055, 0xFF00FF, 0xFFAA55, 0xFFAAFF,  // 40-47: r, b
    0x555500, 0x5555AA, 0x55FF00, 0x55FFAA, 0xFF5500, 0xFF55AA, 0xFFFF00, 0xFFFFAA,  // 48-55: r, g
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,  // 56-63: r, g, b
};

// The colour of an rgbRGB value as the monitor shows it: red, green, blue in 8 bits.
inline std::array<uint8_t, 3> ega_rgb8(int value) {
    const uint32_t rgb = EGA_COLOURS[static_cast<size_t>(value & 63)];
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
}

// The same colour as the 6-bit DAC holds it: 0x55, 0xAA and 0xFF are 21, 42 and 63.
inline std::array<uint8_t, 3> ega_rgb6(int value) {
    const std::array<uint8_t, 3> rgb = ega_rgb8(value);
    return {static_cast<uint8_t>(rgb[0] >> 2), static_cast<uint8_t>(rgb[1] >> 2), static_cast<uint8_t>(rgb[2] >> 2)};
}

}  // namespace test_support
