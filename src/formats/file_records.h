// The records the system keeps in its files: the LUT, the palette record and
// the header text of an image.
#pragma once

#include <array>
#include <cstdint>

#include "display_facts/display_colours.h"

namespace formats {

inline constexpr int HEADER_TEXT_BYTES = 503;

// Entry v is the colour index that shows pixel value v.
using Lut = std::array<uint8_t, 256>;
using HeaderText = std::array<uint8_t, HEADER_TEXT_BYTES>;

// Sixteen levels, value v in index v / 16.
constexpr Lut initial_lut() {
    Lut lut{};
    for (int v = 0; v < 256; ++v) lut[v] = static_cast<uint8_t>(v / 16);
    return lut;
}

// 16 palette-register values, then the flag: grey_ramp == 1 means the registers
// name colour-table entries to be set to a grey ramp (VGA); 0 loads them into
// the registers (EGA colours).
struct PaletteRecord {
    std::array<uint8_t, 16> registers{};
    int32_t grey_ramp = 0;
    bool operator==(const PaletteRecord&) const = default;

    // Only the flag's low byte counts.
    constexpr bool sets_grey_ramp() const { return (grey_ramp & 0xFF) == 1; }
};

// The grey ramp: the entry register k names becomes grey 4k of 63 for k = 0 ... 14;
// register 15's entry keeps its colour, so white stays white.
inline constexpr int GREY_RAMP_REGISTERS = 15;
constexpr uint8_t grey_ramp_level(int k) {
    return static_cast<uint8_t>(4 * k);
}

// The record the system starts with: the mode set's registers as a grey ramp.
inline constexpr PaletteRecord START_UP_PALETTE{pc::DEFAULT_PALETTE_REGISTERS, 1};

}  // namespace formats
