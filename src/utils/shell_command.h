// "DOS Shell.": the command interpreter, after a warning, until the user types EXIT.
#pragma once

namespace utils {

void shell_command();

}  // namespace utils
