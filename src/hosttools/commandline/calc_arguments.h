// The command line of sparn-calc.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "hosttools/commandline/calc_request.h"
#include "hosttools/commandline/tool_arguments.h"

namespace hosttools {

// The short usage text, made from the tables of operations and options.
std::string calc_usage();
// The usage and a line on every operation and option, for --help.
std::string calc_help();

// The operation's name on the command line ("mask", "ndvi", ...), from the
// same table of operations the parser reads.
std::string operation_name(CalcOperation operation);

// The arguments after the program name: the command (the request filled for
// RUN), or false with a one-line error for a command line it does not take.
// An option's value may follow it ("--gain 2") or be joined to it ("--gain=2").
bool parse_calc_arguments(std::span<const std::string_view> args, CalcRequest& request, ToolCommand& command,
                          std::string& error);

}  // namespace hosttools
