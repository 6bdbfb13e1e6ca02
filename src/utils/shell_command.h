// "DOS Shell.": the command interpreter, after a warning, until the user types EXIT.
#pragma once

#include "platform/machine.h"

namespace utils {

// The interpreter runs on the PC itself: it takes the terminal and the screen.
void shell_command(pc::Machine& machine);

}  // namespace utils
