// The one loop over a command line: the launcher and each command-line tool
// hand it their table of options and get every argument answered in turn. It
// knows nothing of any program's options but --help, -h and --version, which
// mean the same everywhere.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "options/option_table.h"

namespace options {

// What a command line asks: a run, the help text or the version.
enum class Command { RUN, HELP, VERSION };

// How the loop answers --help, -h and --version.
enum class HelpWords {
    // The first of them, given exactly so, ends the loop: nothing after it is read.
    END_THE_LOOP,
    // Each is noted wherever it stands (a value joined to it is ignored) and
    // the loop reads on, so that a bad option is still refused; the help wins
    // over the version.
    NOTED,
};

// One option as the loop meets it: what the user sees of it, and what takes
// its values (false with a one-line error).
struct OptionUse {
    const OptionText* text = nullptr;
    std::function<bool(const std::vector<std::string_view>& values, std::string& error)> take = {};
    // The error when its values are missing, if it says more than the usual one.
    std::string_view missing_values_error = {};
};

struct ArgumentLoop {
    // The option of this name ("--band", "-b"); one without text when there is none.
    std::function<OptionUse(std::string_view name)> find;
    // A word that is not an option (a file, a command); false with a one-line
    // error where the program has no place for it.
    std::function<bool(std::string_view word, std::string& error)> take_word;
    // The one-line error for an option nobody takes, given as it stands
    // ("--frob=1"): "no option --frob=1", "unknown option --frob".
    std::function<std::string(std::string_view arg)> unknown;
    HelpWords help_words = HelpWords::END_THE_LOOP;
};

// Reads every argument in turn. An option's value may follow it ("--band 4")
// or be joined to it ("--band=4"). False with a one-line error for a command
// line the program does not take.
bool read_arguments(std::span<const std::string_view> args, const ArgumentLoop& loop, Command& command,
                    std::string& error);

}  // namespace options
