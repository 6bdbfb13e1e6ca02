// The colours of the display adapter, as facts with no state: the 64 colours of
// an EGA register value, the registers every mode set loads, and a 6-bit DAC
// level on the 8-bit scale of a picture. The screen and the tools that export
// what it would show both work from these.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// One colour-table entry, 6 bits per component as the VGA holds it.
struct Rgb6 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb6&) const = default;
};

// The palette registers a mode set loads.
inline constexpr std::array<uint8_t, 16> DEFAULT_PALETTE_REGISTERS{0,  1,  2,  3,  4,  5,  20, 7,
                                                                   56, 57, 58, 59, 60, 61, 62, 63};

// The 64 colours of an EGA register value rgbRGB, 6 bits per component: the
// upper-case bits are two thirds of full intensity, the lower-case bits one third.
constexpr Rgb6 ega_colour(uint8_t register_value) {
    auto component = [register_value](int primary_bit, int secondary_bit) {
        return static_cast<uint8_t>(((register_value >> primary_bit) & 1) * 42 +
                                    ((register_value >> secondary_bit) & 1) * 21);
    };
    return Rgb6{component(2, 5), component(1, 4), component(0, 3)};
}

// A 6-bit component in 8 bits: (c * 255 + 31) / 63.
constexpr uint8_t expand_6bit(uint8_t c) {
    return static_cast<uint8_t>((c * 255 + 31) / 63);
}

}  // namespace pc
