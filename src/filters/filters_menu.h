// The Filters menu: smoothing and gradients in memory, and the file filters
// (3 x 3 kernel, texture, median).
#pragma once

#include <cstdint>

#include "image/shared_state.h"

namespace filters {

void filters_menu(image::ViewRecord& view, image::Dimensions& dimensions, image::SelectionBox& selection_box,
                  image::Lut& LUT, ui::PaletteRecord& palette, bool& exact_placement, bool& image_displayed,
                  bool& image_loaded, int16_t& page_selector);

}  // namespace filters
