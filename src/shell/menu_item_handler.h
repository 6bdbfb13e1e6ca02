// The part of the main menu's items that runs inside the menu: loads, saves,
// the questions that ask for an image first, and the two submenus.
#pragma once

#include <cstdint>

#include "shell/main_menu.h"

namespace shell {

// Called on Enter with the chosen item in menu_choice; leaves there the code
// the menu goes on with (an item to highlight, or a code for the main loop).
// load_selection is the menu's own, kept from one image load to the next.
void handle_menu_item(MainMenuItems& items);

}  // namespace shell
