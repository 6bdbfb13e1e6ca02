// The main loop: the main menu, then the command its code names, until Esc.
#pragma once

#include "platform/machine.h"
#include "shell/menu_choice.h"
#include "shell/program_state.h"

namespace shell {

// Runs one command for the code in program.state.menu_choice (nothing for END
// and for codes that name no command).
void dispatch_choice(ProgramState& program, pc::Machine& machine);

// Returns when the main menu was left with Esc.
void run_main_loop(ProgramState& program, pc::Machine& machine);

}  // namespace shell
