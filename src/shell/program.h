// The system's entry: start-up, the title screen and the main loop.
#pragma once

namespace shell {

// Runs the program to its end and returns the exit status (0 after Esc in the
// main menu). Fatal errors end it through pc::end_program.
int run_program();

}  // namespace shell
