// sparn-filter on an image file with no-data (its sidecar names a mask image
// or a no-data byte): the no-data rule of engines/valid_filters.h over the
// whole image, the borders kept as the workbench keeps them, and the output's
// no-data beside it as a mask image that its sidecar names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hosttools/commandline/filter_request.h"
#include "hosttools/files/host_result.h"

namespace hosttools {

// Output lines first ... end - 1 of an image of lines lines into out, from
// the input lines input_first on (values and their validity, with the lines
// around them that the filter needs): the scene's last line, and for the 3 x 3
// filters its first line and every line of an image under 3 lines, are copied.
void filter_lines_valid(const FilterRequest& request, int pixels, int lines, std::span<const uint8_t> values,
                        std::span<const uint8_t> validity, int input_first, int first, int end, std::span<uint8_t> out);

// The run for an input whose sidecar says which pixels are no-data. A failure's
// message names the file and the reason.
HostResult run_valid_file_filter(const FilterRequest& request, std::vector<std::string>& notes);

}  // namespace hosttools
