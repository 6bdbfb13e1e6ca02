// The one loop over a tool's command line: sparn-convert, sparn-filter and
// sparn-calc each hand it their table of options and get back the words that
// are not options. It answers the options every tool takes itself (--help,
// -h, --version, --progress), so that they mean the same everywhere.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hosttools/commandline/option_table.h"
#include "hosttools/commandline/progress.h"

namespace hosttools {

// What a command line asked of the tool besides its own options.
struct ArgumentsRead {
    ToolCommand command = ToolCommand::RUN;
    ProgressKind progress = ProgressKind::BAR;
    std::vector<std::string_view> positional;
};

// One of a tool's own options as the loop meets it: what the user sees of it,
// and what takes its values (false with a one-line error).
struct ToolOption {
    const OptionText* text = nullptr;
    std::function<bool(const std::vector<std::string_view>& values, std::string& error)> take = {};
    // The error when its values are missing, if it says more than the usual one.
    std::string_view missing_values_error = {};
};

struct ArgumentLoop {
    // The tool's option of this name ("--band", "-b"), one without text when it has none.
    std::function<ToolOption(std::string_view name)> find;
    // What an option the tool does not take is called: "no option", "import has no option".
    std::string_view unknown = "no option";
};

// Reads every argument in turn. An option's value may follow it ("--band 4")
// or be joined to it ("--band=4"); --help or --version anywhere ends the loop.
// False with a one-line error for a command line the tool does not take.
bool read_arguments(std::span<const std::string_view> args, const ArgumentLoop& loop, ArgumentsRead& read,
                    std::string& error);

// The options the loop answers, for the tools' usage lines and help.
std::span<const OptionText> common_options();

}  // namespace hosttools
