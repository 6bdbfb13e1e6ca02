// The main menu: 16 items in two columns, moved through with the arrows.
#pragma once

#include <cstdint>

#include "image/image_store.h"
#include "image/load_selection.h"
#include "image/shared_state.h"

namespace shell {

// Navigation: the item an arrow key leads to from item (1-16).
int next_menu_item(int item, int key);

// What the menu and the loads and saves it runs read and change.
// load_selection is the menu's own, kept from one image load to the next.
struct MainMenuItems {
    image::ImageStore& store;
    image::ViewRecord& view;
    image::HistogramKey& histogram_key;
    image::Dimensions& dimensions;
    image::SelectionBox& selection_box;
    image::Lut& LUT;
    ui::PaletteRecord& palette;
    int16_t& menu_choice;
    bool& image_displayed;
    bool& image_loaded;
    bool& image_masked;
    bool& load_parity;
    bool& screen_parity;
    bool& exact_placement;
    image::LineBuffer& line_buffer;
    bool& has_file_header;
    image::HeaderText& header_text;
    image::LoadSelection& load_selection;
};

// Shows the menu and handles keys until the main loop has something to do;
// returns with that code in menu_choice (0 after Esc).
void main_menu(MainMenuItems& items);

}  // namespace shell
