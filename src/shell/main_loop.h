// The main loop: the main menu, then the command its code names, until Esc.
#pragma once

#include "image/load_selection.h"
#include "image/shared_state.h"

namespace shell {

// Runs one command for the code in state.menu_choice (nothing for 0 and for
// codes that name no command).
void dispatch_choice(image::SharedState& state);

// Returns when the main menu was left with Esc.
void run_main_loop(image::SharedState& state, image::LoadSelection& load_selection);

}  // namespace shell
