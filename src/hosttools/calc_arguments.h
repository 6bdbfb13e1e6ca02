// The command line of sparn-calc.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "hosttools/calc_request.h"

namespace hosttools {

inline constexpr const char* CALC_USAGE =
    "usage: sparn-calc mask FIRST SECOND OUT --range LOW HIGH\n"
    "       sparn-calc ndvi FIRST SECOND OUT\n"
    "       sparn-calc ratio FIRST SECOND OUT --gain G --offset C\n"
    "       sparn-calc arith FIRST SECOND OUT [--coefficients A B C]\n"
    "  scenes: FIRST SECOND [--bands A,B], or one SCENE --bands A,B; [--threads N] [--scale MIN MAX | --percent LO "
    "HI]\n";

// False with a one-line error for a command line it does not take; help is
// set (and true returned) for --help.
bool parse_calc_arguments(std::span<const std::string_view> args, CalcRequest& request, bool& help, std::string& error);

}  // namespace hosttools
