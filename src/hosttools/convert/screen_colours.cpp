#include "hosttools/convert/screen_colours.h"

#include <cstddef>

#include "display_facts/display_colours.h"
#include "formats/vga_remap.h"

namespace hosttools {

namespace {

Rgb8 expand(const pc::Rgb6& colour) {
    return Rgb8{pc::expand_6bit(colour.r), pc::expand_6bit(colour.g), pc::expand_6bit(colour.b)};
}

// The 16 colours of the indices after the display's mode set and the record applied.
std::array<Rgb8, 16> index_colours(const formats::PaletteRecord& palette) {
    std::array<Rgb8, 16> colours{};
    if (palette.sets_grey_ramp()) {
        // The colour table starts as the 64 EGA colours; the record turns the entries
        // its registers name into greys, while the palette registers keep the mode
        // set's values and so decide which entries the indices show.
        std::array<pc::Rgb6, 256> table{};
        for (size_t i = 0; i < 64; ++i) table[i] = pc::ega_colour(static_cast<uint8_t>(i));
        for (int k = 0; k < formats::GREY_RAMP_REGISTERS; ++k) {
            const uint8_t grey = formats::grey_ramp_level(k);
            table[palette.registers[static_cast<size_t>(k)]] = pc::Rgb6{grey, grey, grey};
        }
        for (size_t k = 0; k < 16; ++k) colours[k] = expand(table[pc::DEFAULT_PALETTE_REGISTERS[k]]);
    } else {
        for (size_t k = 0; k < 16; ++k) colours[k] = expand(pc::ega_colour(palette.registers[k] & 0x3F));
    }
    return colours;
}

}  // namespace

void sixteen_colour_view(const formats::Lut& lut, const formats::PaletteRecord& palette, ValueColours& colours) {
    const auto by_index = index_colours(palette);
    // The display has four planes, so only the low four bits of a LUT entry reach the screen.
    for (size_t v = 0; v < colours.size(); ++v) colours[v] = by_index[lut[v] & 15u];
}

void vga_256_view(VgaPaletteBytes palette_file, const formats::Lut* lut, ValueColours& colours) {
    formats::VgaMapping mapping{};
    formats::build_vga_remap(lut != nullptr ? *lut : formats::Lut{}, lut == nullptr, mapping);
    // Entries are red, green, blue, 0 on the colour table's 0-63 scale; the table
    // keeps the low six bits of a larger component.
    for (size_t v = 0; v < colours.size(); ++v) {
        const size_t entry = 4 * static_cast<size_t>(mapping[v]);
        colours[v] = expand(pc::Rgb6{static_cast<uint8_t>(palette_file[entry] & 63),
                                     static_cast<uint8_t>(palette_file[entry + 1] & 63),
                                     static_cast<uint8_t>(palette_file[entry + 2] & 63)});
    }
}

}  // namespace hosttools
