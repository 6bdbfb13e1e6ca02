// Everything the program does once before the main menu first appears.
#pragma once

#include <array>
#include <cstdint>

#include "image/shared_state.h"
#include "platform/dos.h"
#include "ui/help.h"

namespace shell {

// Gives state its initial values, finds and opens the help file, tests for the
// 256-colour mode, shows the title screen and fills row_offsets.
void start_up(image::SharedState& state, ui::HelpFile& help_file, pc::Dos& dos);

// Mode 0x13 present: vga_palette becomes a grey ramp of four entries per level;
// absent: grey_ramp of palette becomes 0 and the program runs on EGA colours.
void test_256_colour_mode(ui::PaletteRecord& palette, std::array<uint32_t, 256>& vga_palette);

void fill_row_offsets(image::RowOffsets& row_offsets);

}  // namespace shell
