// "Convert." of the Miscellaneous menu: an image in the old two-file format
// (a header file beside its data) written as one file of the new format.
#pragma once

#include "platform/dos.h"

namespace utils {

void convert_command(pc::Dos& dos);

}  // namespace utils
