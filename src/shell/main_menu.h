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
struct MainMenuItems {
    image::ImageStore& store;
    image::ImageSession& image;
    image::DisplaySettings& display;
    image::HistogramCache& histogram_cache;
    image::Selection& selection;
    int16_t& menu_choice;
};

// Shows the menu and handles keys until the main loop has something to do;
// returns with that code in menu_choice (0 after Esc).
void main_menu(MainMenuItems& items);

}  // namespace shell
