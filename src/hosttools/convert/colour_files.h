// The LUT and palette files an export takes its colours from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hosttools/convert/screen_colours.h"
#include "hosttools/files/host_result.h"

namespace hosttools {

// The bytes of a colour file, at most most_bytes + 1 of them (one more than
// the format holds, so that a longer file shows as too long). Anything but a
// regular file (a FIFO, a device, a directory) is refused (FORMAT_REFUSED)
// before it is read; the message names the file.
HostResult read_colour_file(const std::string& path, size_t most_bytes, std::vector<uint8_t>& bytes);

// A LUT file (256 bytes) and/or a palette file (20 bytes, or 1,024 for the
// 256-colour view) into the colour of every pixel value; either name may be
// empty. A file of the wrong size is FORMAT_REFUSED; the message names the file.
HostResult load_value_colours(const std::string& lut_path, const std::string& palette_path, ValueColours& colours);

}  // namespace hosttools
