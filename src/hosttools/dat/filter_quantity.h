// What a filter's output means beside its input: whether it is still the
// input's quantity (so that it keeps the input's units, and a no-data byte at
// either end of the range stays free), for image files and scenes alike.
#pragma once

#include <optional>

#include "hosttools/commandline/filter_request.h"

namespace hosttools {

// Whether a filter's values lie between the least and the greatest valid value
// of each window: the median, smoothing, and a kernel of weights that are not
// negative, sum to its divisor, have no offset and cannot wrap in 16 bits.
// Such an output still means the input's quantity.
bool filter_keeps_quantity(const FilterRequest& request);

// The input's no-data byte where the output's values leave it free: 0 or 255
// under a filter that keeps the quantity (no mean or median of valid values
// reaches either end). Elsewhere none: a mask says what is no-data.
std::optional<double> free_no_data_value(const FilterRequest& request, std::optional<double> input_no_data);

}  // namespace hosttools
