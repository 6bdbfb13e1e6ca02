// The command line of sparn-filter.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "hosttools/filter_request.h"

namespace hosttools {

inline constexpr const char* FILTER_USAGE =
    "usage: sparn-filter 3x3|median|texture|smooth|gradient IN OUT [--kernel \"c1 ... c9\"] [--band N]\n"
    "                    [--threads N] [--scale MIN MAX | --percent LO HI]\n";

// False with a one-line error for a command line it does not take; help is
// set (and true returned) for --help.
bool parse_filter_arguments(std::span<const std::string_view> args, FilterRequest& request, bool& help,
                            std::string& error);

}  // namespace hosttools
