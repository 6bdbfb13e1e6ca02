// sparn-filter's run: the workbench's streaming course of three lines over an
// image file on the host, the input's header copied unchanged, every line of
// the header's line length filtered, so that the output is byte for byte the
// file the workbench's filter writes for the same input.
#pragma once

#include <string>
#include <vector>

#include "engines/filter_ring.h"
#include "hosttools/commandline/filter_request.h"
#include "hosttools/commandline/progress.h"
#include "hosttools/files/host_result.h"

namespace hosttools {

// Both files go through stdio buffers of this size: with the small default
// ones a pass would take several times as long.
inline constexpr size_t FILTER_STREAM_BYTES = size_t{1} << 20;

// The filter's course over lines lines of pixels pixels: the 3 x 3 operations
// through the ring of three lines, the gradient over each line and the next.
void run_filter_course(const FilterRequest& request, int lines, int pixels, filters::LineStreams& streams);

// A failure's message names the file and the reason. The output is written
// beside OUT and renamed over it only when complete.
HostResult run_file_filter(const FilterRequest& request, Progress& progress, std::vector<std::string>& notes);

}  // namespace hosttools
