// What sparn-filter and sparn-calc keep of their inputs: a header text that
// says what was done to which files, and the first input's georeferencing in
// a sidecar beside the output.
#pragma once

#include <string>
#include <vector>

#include "formats/file_layouts.h"
#include "hosttools/commandline/calc_request.h"
#include "hosttools/commandline/filter_request.h"
#include "hosttools/files/image_sidecar.h"

namespace hosttools {

// The output's header text: the operation, then the header text of each input.
formats::HeaderText filter_header_text(const FilterRequest& request, const formats::HeaderText& input);
formats::HeaderText calc_header_text(const CalcRequest& request, const formats::HeaderText& first,
                                     const formats::HeaderText& second);

// The sidecar of the output, made ready from the inputs' sidecars: the first
// input's place (no-data, units and colours describe the input's values, not
// the result's). A note says when the second input lies elsewhere. A failure
// when a sidecar cannot be read or the output's place for one is taken.
HostResult prepare_output_sidecar(const std::vector<std::string>& inputs, const std::string& out,
                                  const std::string& program, PendingSidecar& pending, std::vector<std::string>& notes);

}  // namespace hosttools
