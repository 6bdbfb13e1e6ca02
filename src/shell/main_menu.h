// The main menu: 16 items in two columns, moved through with the arrows.
#pragma once

#include <cstdint>

#include "platform/dos.h"
#include "shell/program_state.h"

namespace shell {

// Navigation: the item an arrow key leads to from item (1-16).
int next_menu_item(int item, int key);

// Shows the menu and handles keys (the loads and saves run inside it) until the
// main loop has something to do; returns with that code in the state's
// menu_choice (0 after Esc).
void main_menu(ProgramState& program, pc::Dos& dos);

}  // namespace shell
