#include "hosttools/screen_colours.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace hosttools {

namespace {

using Rgb6 = std::array<uint8_t, 3>;

// The registers every mode set loads; the grey-ramp palette leaves them alone.
constexpr std::array<uint8_t, 16> DEFAULT_PALETTE_REGISTERS{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// A 6-bit DAC level on the 8-bit scale of the screen pictures: (c * 255 + 31) / 63.
uint8_t expand_6bit(uint8_t level) {
    return static_cast<uint8_t>((level * 255 + 31) / 63);
}

Rgb8 expand(const Rgb6& colour) {
    return Rgb8{expand_6bit(colour[0]), expand_6bit(colour[1]), expand_6bit(colour[2])};
}

// rgbRGB: the upper-case bits are two thirds of full intensity, the lower-case bits one third.
Rgb6 ega_colour(uint8_t register_value) {
    auto component = [register_value](int primary_bit, int secondary_bit) {
        return static_cast<uint8_t>(((register_value >> primary_bit) & 1) * 42 +
                                    ((register_value >> secondary_bit) & 1) * 21);
    };
    return Rgb6{component(2, 5), component(1, 4), component(0, 3)};
}

// The 16 colours of the indices after the display's mode set and the record applied.
std::array<Rgb8, 16> index_colours(const ui::PaletteRecord& palette) {
    std::array<Rgb8, 16> colours{};
    if ((palette.grey_ramp & 0xFF) == 1) {
        // The colour table starts as the 64 EGA colours; the record turns the entries
        // its registers name into greys 0, 4, ... 56, while the palette registers keep
        // the mode set's values and so decide which entries the indices show.
        std::array<Rgb6, 256> table{};
        for (size_t i = 0; i < 64; ++i) table[i] = ega_colour(static_cast<uint8_t>(i));
        for (size_t k = 0; k < 15; ++k) {
            const auto grey = static_cast<uint8_t>(4 * k);
            table[palette.registers[k]] = Rgb6{grey, grey, grey};
        }
        for (size_t k = 0; k < 16; ++k) colours[k] = expand(table[DEFAULT_PALETTE_REGISTERS[k]]);
    } else {
        for (size_t k = 0; k < 16; ++k) colours[k] = expand(ega_colour(palette.registers[k] & 0x3F));
    }
    return colours;
}

// The 256-colour view's mapping without a palette file's identity: a linear
// stretch between the first value the LUT lifts off index 0 and the value
// before the first that reaches index 15.
std::array<uint8_t, 256> vga_remap(const image::Lut& lut) {
    int lo = 0;
    for (int v = 0; v < 256; ++v) {
        if (lut[static_cast<size_t>(v)] != 0) {
            lo = v;
            break;
        }
    }
    int hi = 255;
    for (int v = 0; v < 256; ++v) {
        if (lut[static_cast<size_t>(v)] == 15) {
            hi = v - 1;
            break;
        }
    }
    if (hi <= lo) {
        lo = 0;
        hi = 255;
    }
    std::array<uint8_t, 256> mapping{};
    for (int k = 0; k < 256; ++k) {
        const double value = std::floor(k * (255.0 / (hi - lo)) + lo * (-255.0) / (hi - lo));
        const double rounded = std::trunc(value + 0.5);
        mapping[static_cast<size_t>(k)] = static_cast<uint8_t>(std::clamp(rounded, 0.0, 255.0));
    }
    return mapping;
}

}  // namespace

void sixteen_colour_view(const image::Lut& lut, const ui::PaletteRecord& palette, ValueColours& colours) {
    const auto by_index = index_colours(palette);
    // The display has four planes, so only the low four bits of a LUT entry reach the screen.
    for (size_t v = 0; v < colours.size(); ++v) colours[v] = by_index[lut[v] & 15u];
}

void vga_256_view(VgaPaletteBytes palette_file, const image::Lut* lut, ValueColours& colours) {
    std::array<uint8_t, 256> mapping{};
    if (lut != nullptr) {
        mapping = vga_remap(*lut);
    } else {
        for (size_t k = 0; k < mapping.size(); ++k) mapping[k] = static_cast<uint8_t>(k);
    }
    // Entries are red, green, blue, 0 on the colour table's 0-63 scale; the table
    // keeps the low six bits of a larger component.
    for (size_t v = 0; v < colours.size(); ++v) {
        const size_t entry = 4 * static_cast<size_t>(mapping[v]);
        colours[v] = expand(Rgb6{static_cast<uint8_t>(palette_file[entry] & 63),
                                 static_cast<uint8_t>(palette_file[entry + 1] & 63),
                                 static_cast<uint8_t>(palette_file[entry + 2] & 63)});
    }
}

}  // namespace hosttools
