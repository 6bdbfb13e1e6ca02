// The Filters menu: smoothing and gradients in memory, and the file filters
// (3 x 3 kernel, texture, median).
#pragma once

#include <cstdint>

#include "image/image_store.h"
#include "image/shared_state.h"
#include "platform/dos.h"

namespace filters {

struct FiltersItems {
    image::ImageStore& store;
    image::ViewRecord& view;
    image::Dimensions& dimensions;
    image::SelectionBox& selection_box;
    image::Lut& LUT;
    ui::PaletteRecord& palette;
    bool& exact_placement;
    bool& image_displayed;
    bool& image_loaded;
    int16_t& page_selector;
    image::LineBuffer& line_buffer;
    const image::RowOffsets& row_offsets;
    const int16_t& bank_lines;
};

void filters_menu(FiltersItems& items, pc::Dos& dos);

}  // namespace filters
