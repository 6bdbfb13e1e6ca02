// Drawing the image through the LUT and the palette, the half-size copy for the
// palette editor, and help from a graphics screen.
#pragma once

#include "image/image_store.h"
#include "image/shared_state.h"

namespace view {

// What the image drawing reads. page_selector names the page and whether the
// drawing waits for a key. image_displayed is read by the half-size copy only.
struct DisplayItems {
    const image::ImageStore& store;
    const image::ViewRecord& view;
    const image::RowOffsets& row_offsets;
    const image::Lut& LUT;
    const ui::PaletteRecord& palette;
    const bool& exact_placement;
    image::LineBuffer& line_buffer;
    const image::Dimensions& dimensions;
    const int16_t& bank_lines;
    const image::PageSelector& page_selector;
    const bool& image_displayed;
};

void display_image(const DisplayItems& items);

void show_half_size_image(const DisplayItems& items);

void help_over_graphics(int help_page, const ui::PaletteRecord& palette);

}  // namespace view
