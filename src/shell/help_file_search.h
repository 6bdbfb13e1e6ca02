// Finding the help file before anything else runs: the program does not start
// without one.
#pragma once

#include <string>

#include "image/shared_state.h"
#include "platform/dos.h"

namespace shell {

// The name in help_file_name, trailing blanks left off, as given.
std::string trimmed_help_file_name(const image::HelpFileName& help_file_name);

// Looks for help_file_name in the current directory and then in the data
// directory; while neither holds it, asks on the console for another name.
// dos_name receives the name to open.
void find_help_file(image::HelpFileName& help_file_name, std::string& dos_name, pc::Dos& dos);

}  // namespace shell
