// The part of the main menu's items that runs inside the menu: loads, saves,
// the questions that ask for an image first, and the two submenus.
#pragma once

#include <cstdint>

#include "image/load_selection.h"
#include "image/shared_state.h"

namespace shell {

// Called on Enter with the chosen item in menu_choice; leaves there the code
// the menu goes on with (an item to highlight, or a code for the main loop).
// load_selection is the menu's own, kept from one image load to the next.
void handle_menu_item(image::ViewRecord& view, image::HistogramKey& histogram_key, image::Dimensions& dimensions,
                      image::SelectionBox& selection_box, image::Lut& LUT, ui::PaletteRecord& palette,
                      int16_t& menu_choice, bool& image_displayed, bool& image_loaded, bool& image_masked,
                      bool& load_parity, bool& screen_parity, bool& exact_placement, image::LineBuffer& line_buffer,
                      bool& has_file_header, image::HeaderText& header_text, image::LoadSelection& load_selection);

}  // namespace shell
