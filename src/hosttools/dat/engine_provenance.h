// What sparn-filter and sparn-calc keep of their inputs: a header text that
// says what was done to which files, and the first input's georeferencing in
// a sidecar beside the output.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/file_layouts.h"
#include "hosttools/commandline/calc_request.h"
#include "hosttools/commandline/filter_request.h"
#include "hosttools/files/image_sidecar.h"

namespace hosttools {

// The output's header text: the operation, then the header text of each input.
// units_dropped says that the input's sidecar gives its values units which the
// output's values are not in (a texture, a gradient, an edge kernel): the text
// then says so, since the input's own text that follows names its scaling.
formats::HeaderText filter_header_text(const FilterRequest& request, const formats::HeaderText& input,
                                       bool units_dropped = false);
formats::HeaderText calc_header_text(const CalcRequest& request, const formats::HeaderText& first,
                                     const formats::HeaderText& second);

// What the output's sidecar says of its own values beside the first input's
// place: the first input's units where the output still means its quantity,
// its no-data byte where its values leave one free, its mask image.
struct OutputValues {
    bool keep_units = false;
    std::optional<int> no_data;
    std::string mask;
};

// The sidecar of the output, made ready from the inputs' sidecars: the first
// input's place, and of the input's no-data, units and colours only what
// values says still describes the result. A note says when the second input
// lies elsewhere. A failure when a sidecar cannot be read or the output's
// place for one is taken.
HostResult prepare_output_sidecar(const std::vector<std::string>& inputs, const std::string& out,
                                  const std::string& program, PendingSidecar& pending, std::vector<std::string>& notes,
                                  const OutputValues& values = {});

}  // namespace hosttools
