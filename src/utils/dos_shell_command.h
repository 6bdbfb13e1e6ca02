// "DOS Shell." of the Miscellaneous menu: the DOS command interpreter, after a
// warning, until the user types EXIT. (The main loop is shell/, the program's own shell.)
#pragma once

#include "platform/machine.h"

namespace utils {

// The interpreter runs on the PC itself: it takes the terminal and the screen.
void dos_shell_command(pc::Machine& machine);

}  // namespace utils
