// The main loop: the main menu, then the command its code names, until Esc.
#pragma once

#include "image/shared_state.h"
#include "shell/command_items.h"
#include "shell/menu_choice.h"

namespace shell {

// Runs one command for the code in state.menu_choice (nothing for END and for
// codes that name no command).
void dispatch_choice(image::SharedState& state, CommandItems& commands);

// Returns when the main menu was left with Esc.
void run_main_loop(image::SharedState& state, CommandItems& commands);

}  // namespace shell
