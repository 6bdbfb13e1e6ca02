// The command line of sparn-filter.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "hosttools/commandline/filter_request.h"
#include "hosttools/commandline/tool_arguments.h"

namespace hosttools {

// The short usage text, made from the tables of filters and options.
std::string filter_usage();
// The usage and a line on every filter and option, for --help.
std::string filter_help();

// The arguments after the program name: the command (the request filled for
// RUN), or false with a one-line error for a command line it does not take.
// An option's value may follow it ("--band 2", "-b 2") or be joined to it ("--band=2").
bool parse_filter_arguments(std::span<const std::string_view> args, FilterRequest& request, ToolCommand& command,
                            std::string& error);

}  // namespace hosttools
