// The LUT and palette files an export takes its colours from.
#pragma once

#include <string>

#include "hosttools/files/host_result.h"
#include "hosttools/convert/screen_colours.h"

namespace hosttools {

// A LUT file (256 bytes) and/or a palette file (20 bytes, or 1,024 for the
// 256-colour view) into the colour of every pixel value; either name may be
// empty. A file of the wrong size is FORMAT_REFUSED; the message names the file.
HostResult load_value_colours(const std::string& lut_path, const std::string& palette_path, ValueColours& colours);

}  // namespace hosttools
