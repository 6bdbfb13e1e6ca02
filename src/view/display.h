// Drawing the image through the LUT and the palette, the half-size copy for the
// palette editor, and help from a graphics screen.
#pragma once

#include "image/shared_state.h"

namespace view {

void display_image(const image::ViewRecord& view, const image::RowOffsets& row_offsets, const image::Lut& LUT,
                   const ui::PaletteRecord& palette, const bool& exact_placement, image::LineBuffer& line_buffer,
                   const image::Dimensions& dimensions, const int16_t& bank_lines, const int16_t& page_selector);

void show_half_size_image(const image::ViewRecord& view, const image::RowOffsets& row_offsets, const image::Lut& LUT,
                          const ui::PaletteRecord& palette, const bool& exact_placement,
                          image::LineBuffer& line_buffer, const image::Dimensions& dimensions,
                          const bool& image_displayed);

void help_over_graphics(int help_page, const ui::PaletteRecord& palette);

}  // namespace view
