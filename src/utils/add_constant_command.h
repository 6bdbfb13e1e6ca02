// "Add Constant." of the Miscellaneous menu: an image file with a constant
// added to every pixel, written as one new file.
#pragma once

#include "platform/dos.h"

namespace utils {

void add_constant_command(pc::Dos& dos);

}  // namespace utils
