/*
 * Sets up the program's state once, before the main loop runs. The defaults go in first, because
 * the later steps write into the same state and would otherwise be overwritten. The help file is
 * opened next, ahead of the title screen where H asks for a help page.
 */
#include "shell/startup.h"

#include <string>

#include "colour/grey_vga_palette.h"
#include "platform/console.h"
#include "platform/graphics_library.h"
#include "platform/machine.h"
#include "shell/help_file_search.h"
#include "shell/title_screen.h"
#include "ui/help.h"
#include "ui/screen.h"

namespace shell {

namespace {

constexpr int FATAL_STATUS = -1;

}  // namespace

void test_256_colour_mode(ui::PaletteRecord& palette, std::array<uint32_t, 256>& vga_palette) {
    // A successful test leaves the adapter in the 256-colour mode; show_title_screen sets text
    // mode afterwards.
    if (!pc::graphics_set_mode(ui::MODE_VGA256)) {
        palette.grey_ramp = 0;
        return;
    }
    colour::build_grey_vga_palette(vga_palette);
}

void fill_row_offsets(image::RowOffsets& row_offsets) {
    row_offsets[1] = 0;
    for (int y = 2; y <= image::ROW_OFFSET_ENTRIES; ++y) {
        // Counts from 1 in steps of 80: entry 2 is 80, entry 3 is 160.
        row_offsets[static_cast<size_t>(y)] = static_cast<int16_t>(row_offsets[static_cast<size_t>(y - 1)] + 80);
    }
}

void start_up(image::SharedState& state, ui::HelpFile& help_file, pc::Dos& dos) {
    state = image::SharedState{};

    std::string dos_name;
    find_help_file(state.help_file_name, dos_name, dos);
    // A help file that is there but cannot be read is not worth going on without.
    if (!ui::open_help_file(dos, dos_name, help_file)) {
        pc::console_write("\r\nopen help file error\r\n");
        pc::end_program(FATAL_STATUS);
    }

    test_256_colour_mode(state.display.palette, state.display.vga_palette);
    show_title_screen();
    fill_row_offsets(state.display.row_offsets);
}

}  // namespace shell
