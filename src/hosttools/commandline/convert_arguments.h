// The command line of sparn-convert.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "hosttools/commandline/convert_requests.h"
#include "hosttools/commandline/progress.h"

namespace hosttools {

enum class ConvertCommand { IMPORT, EXPORT, HELP, VERSION };

struct ConvertArguments {
    ConvertCommand command = ConvertCommand::HELP;
    ImportRequest import;
    ExportRequest export_request;
    // A bar on a terminal, or GDAL's ticks on standard output (--progress).
    ProgressKind progress = ProgressKind::BAR;
};

// The short usage text, made from the table of options.
std::string convert_usage();
// The usage and a line on every option, for --help.
std::string convert_help();

// The arguments after the program name. False with a one-line error for a
// command line that asks for nothing this program does. An option's value may
// follow it ("--band 4", "-b 4") or be joined to it ("--band=4").
bool parse_convert_arguments(std::span<const std::string_view> args, ConvertArguments& parsed, std::string& error);

}  // namespace hosttools
