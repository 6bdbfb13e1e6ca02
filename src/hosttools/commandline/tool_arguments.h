// The tools' side of the one argument loop: sparn-convert, sparn-filter and
// sparn-calc each hand it their table of options and get back the words that
// are not options. Besides --help, -h and --version, which the loop answers
// for every program, it takes --progress, which every tool takes, so that they
// mean the same everywhere. The option table's names are the tools' own here.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hosttools/commandline/progress.h"
#include "options/argument_loop.h"
#include "options/option_table.h"

namespace hosttools {

using options::find_option;
using options::is_option_like;
using options::item_help;
using options::option_help;
using options::option_is_named;
using options::option_name;
using options::option_usage;
using options::OptionText;
using options::usage_line;

// What a command line asks of a tool.
using ToolCommand = options::Command;

// What a command line asked of the tool besides its own options.
struct ArgumentsRead {
    ToolCommand command = ToolCommand::RUN;
    ProgressKind progress = ProgressKind::BAR;
    std::vector<std::string_view> positional;
};

// One of a tool's own options as the loop meets it: what the user sees of it,
// and what takes its values (false with a one-line error).
using ToolOption = options::OptionUse;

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
