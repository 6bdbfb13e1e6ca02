// The command line of sparn-convert.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "hosttools/convert_requests.h"

namespace hosttools {

enum class ConvertCommand { IMPORT, EXPORT, HELP };

struct ConvertArguments {
    ConvertCommand command = ConvertCommand::HELP;
    ImportRequest import;
    ExportRequest export_request;
};

inline constexpr const char* CONVERT_USAGE =
    "usage: sparn-convert import SOURCE NAME [--band N] [--scale MIN MAX | --percent LO HI]\n"
    "                            [--window X Y W H] [--sample S]\n"
    "       sparn-convert export NAME.DAT OUT [--lut FILE] [--palette FILE]\n";

// The arguments after the program name. False with a one-line error for a
// command line that asks for nothing this program does.
bool parse_convert_arguments(std::span<const std::string_view> args, ConvertArguments& parsed, std::string& error);

}  // namespace hosttools
