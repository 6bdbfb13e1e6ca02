// The miscellaneous menu: the DOS shell, the header text, adding a constant,
// the old-format conversion and the 256-colour view.
#pragma once

#include <array>
#include <cstdint>

#include "image/image_store.h"
#include "image/shared_state.h"
#include "platform/machine.h"

namespace utils {

struct MiscItems {
    const image::ImageStore& store;
    image::ViewRecord& view;
    image::Dimensions& dimensions;
    image::SelectionBox& selection_box;
    image::Lut& LUT;
    ui::PaletteRecord& palette;
    bool& exact_placement;
    bool& image_displayed;
    bool& image_loaded;
    image::LineBuffer& line_buffer;
    const int16_t& bank_lines;
    std::array<uint32_t, 256>& vga_palette;
    int16_t& page_selector;
    image::HeaderText& header_text;
    const image::RowOffsets& row_offsets;
};

void misc_command(MiscItems& items, pc::Machine& machine);

}  // namespace utils
