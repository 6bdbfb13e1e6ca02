// The part of the main menu's items that runs inside the menu: loads, saves,
// the questions that ask for an image first, and the two submenus.
#pragma once

#include <array>
#include <cstdint>

#include "shell/main_menu.h"
#include "shell/menu_choice.h"

namespace shell {

// What an item asks for before it does anything.
enum class ItemNeed { NOTHING, IMAGE, DISPLAYED_IMAGE };

// What an item does once its need is met.
enum class ItemAction {
    LOAD_IMAGE,
    LOAD_LUT,
    LOAD_PALETTE,
    SAVE_IMAGE,
    SAVE_LUT,
    SAVE_PALETTE,
    STRETCH_SUBMENU,
    MODIFY_IMAGE_SUBMENU,
    COMMAND,  // hands the item's own code to the main loop
};

struct ItemHandling {
    ItemNeed need = ItemNeed::NOTHING;
    ItemAction action = ItemAction::COMMAND;
    // The pop-up box its dialogs use: an item of the right column uses the box
    // of the item beside it. 0: none.
    int box = 0;
    // The right column opens that box before anything is asked.
    bool box_first = false;
    // Goes to the main loop straight from the menu when its need is met.
    bool at_once = false;
};

// Entry item (1 ... 16) is the item's handling; entry 0 is unused.
inline constexpr std::array<ItemHandling, 17> ITEM_HANDLING{{
    {},
    {.need = ItemNeed::NOTHING, .action = ItemAction::LOAD_IMAGE, .box = 1},                       // Load image.
    {.need = ItemNeed::NOTHING, .action = ItemAction::LOAD_LUT, .box = 2},                         // Load LUT.
    {.need = ItemNeed::NOTHING, .action = ItemAction::LOAD_PALETTE, .box = 3},                     // Load palette.
    {.need = ItemNeed::IMAGE, .action = ItemAction::COMMAND, .box = 4},                            // Display image.
    {.need = ItemNeed::IMAGE, .action = ItemAction::COMMAND, .box = 5},                            // Histogram.
    {.need = ItemNeed::DISPLAYED_IMAGE, .action = ItemAction::STRETCH_SUBMENU, .box = 6},          // Modify LUT.
    {.need = ItemNeed::DISPLAYED_IMAGE, .action = ItemAction::MODIFY_IMAGE_SUBMENU, .box = 7},     // Modify image.
    {.need = ItemNeed::NOTHING, .action = ItemAction::COMMAND, .box = 8, .at_once = true},         // Modify palette.
    {.need = ItemNeed::IMAGE, .action = ItemAction::SAVE_IMAGE, .box = 9},                         // Save image.
    {.need = ItemNeed::NOTHING, .action = ItemAction::SAVE_LUT, .box = 2, .box_first = true},      // Save LUT.
    {.need = ItemNeed::NOTHING, .action = ItemAction::SAVE_PALETTE, .box = 3, .box_first = true},  // Save palette.
    {.need = ItemNeed::DISPLAYED_IMAGE,
     .action = ItemAction::COMMAND,
     .box = 4,
     .box_first = true,
     .at_once = true},                                                            // Cursor.
    {.need = ItemNeed::NOTHING, .action = ItemAction::COMMAND},                   // Filters.
    {.need = ItemNeed::NOTHING, .action = ItemAction::COMMAND, .at_once = true},  // Multi-image.
    {.need = ItemNeed::DISPLAYED_IMAGE,
     .action = ItemAction::COMMAND,
     .box = 7,
     .box_first = true,
     .at_once = true},                                                            // Transect.
    {.need = ItemNeed::NOTHING, .action = ItemAction::COMMAND, .at_once = true},  // Miscellaneous.
}};

// The items that are commands hand the main loop their own number.
static_assert(code_of(MenuChoice::DISPLAY_IMAGE) == 4 && code_of(MenuChoice::HISTOGRAM) == 5 &&
              code_of(MenuChoice::MODIFY_PALETTE) == 8 && code_of(MenuChoice::CURSOR) == 12 &&
              code_of(MenuChoice::FILTERS) == 13 && code_of(MenuChoice::MULTI_IMAGE) == 14 &&
              code_of(MenuChoice::TRANSECT) == 15 && code_of(MenuChoice::MISCELLANEOUS) == 16);

// The handling of a code the menu holds; nullptr for the codes past the items
// (the submenus' commands).
const ItemHandling* handling_of(int code);

bool need_met(ItemNeed need, bool image_loaded, bool image_displayed);

// Called on Enter with the chosen item in the state's menu_choice; leaves there
// the code the menu goes on with (an item to highlight, or a code for the main loop).
void handle_menu_item(ProgramState& program, pc::Dos& dos);

}  // namespace shell
