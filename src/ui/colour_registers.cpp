// Loading the palette registers, or on a VGA the grey ramp through the colour table.
#include <cassert>
#include <cstdint>

#include "platform/machine.h"
#include "ui/current_pc.h"
#include "ui/screen.h"

namespace ui {

namespace {

void load_registers(const PaletteRecord& palette) {
    pc::VideoAdapter& video = current_pc().video;
    for (int k = 0; k < 16; ++k) video.set_palette_register(k, palette.registers[static_cast<size_t>(k)]);
    // The flag's low byte goes to the border (overscan) register.
    video.set_border(static_cast<uint8_t>(palette.grey_ramp & 0xFF));
}

}  // namespace

void apply_palette(const PaletteRecord& palette) {
    if (palette.sets_grey_ramp()) {
        // The registers stay; the colour-table entries they name become the greys.
        pc::VideoAdapter& video = current_pc().video;
        for (int k = 0; k < formats::GREY_RAMP_REGISTERS; ++k) {
            const uint8_t grey = formats::grey_ramp_level(k);
            video.set_colour(palette.registers[static_cast<size_t>(k)], pc::Rgb6{grey, grey, grey});
        }
        return;
    }
    load_registers(palette);
}

void change_palette_register(int index, uint8_t value, PaletteRecord& palette) {
    assert(index >= 0 && index < 16 && "there are 16 palette registers");
    palette.registers[static_cast<size_t>(index)] = value;
    load_registers(palette);
}

}  // namespace ui
