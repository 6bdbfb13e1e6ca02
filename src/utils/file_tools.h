// "Add Constant." and "Convert.": the two file-to-file tools of the
// Miscellaneous menu. Each writes at most one new file.
#pragma once

#include "platform/dos.h"

namespace utils {

void add_constant_command(pc::Dos& dos);
void convert_command(pc::Dos& dos);

}  // namespace utils
