/*
 * Walks a command line once and sorts its words into common options, the tool's own options and
 * positional words. The tool's options are looked up and consumed through the callbacks in
 * ArgumentLoop, so their errors appear in the order of the words.
 */
#include "hosttools/commandline/argument_loop.h"

#include <optional>

namespace hosttools {

namespace {

constexpr OptionText PROGRESS_OPTION{
    "--progress", "", 0, "",
    "progress on standard output as GDAL's utilities show it: 0...10...20 ... 100 - done.\n"
    "(otherwise a bar on standard error when that is a terminal)"};

constexpr OptionText COMMON_OPTIONS[] = {PROGRESS_OPTION};

}  // namespace

std::span<const OptionText> common_options() {
    return COMMON_OPTIONS;
}

bool read_arguments(std::span<const std::string_view> args, const ArgumentLoop& loop, ArgumentsRead& read,
                    std::string& error) {
    read = ArgumentsRead{};
    ArgumentReader reader(args);
    while (!reader.done()) {
        const std::string_view arg = reader.next();
        // Compared before the word is split at a joined value. The loop stops here, so later words
        // are not checked, while a bad option before --help is still an error.
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            read.command = arg == "--version" ? ToolCommand::VERSION : ToolCommand::HELP;
            return true;
        }
        std::optional<std::string_view> joined;
        const std::string_view name = option_name(arg, joined);
        std::vector<std::string_view> values;
        if (option_is_named(PROGRESS_OPTION, name)) {
            if (!reader.values(PROGRESS_OPTION, joined, values, error)) return false;
            read.progress = ProgressKind::TICKS;
        } else if (const ToolOption option = loop.find(name); option.text != nullptr) {
            if (!reader.values(*option.text, joined, values, error)) {
                // The tool's own wording replaces the reader's, for example to show the form the
                // value should have.
                if (!option.missing_values_error.empty()) error = option.missing_values_error;
                return false;
            }
            if (!option.take(values, error)) return false;
        } else if (is_option_like(arg)) {
            // Reached after both lookups have failed; a word that does not look like an option is
            // kept as positional instead.
            error = std::string(loop.unknown) + " " + std::string(arg);
            return false;
        } else {
            read.positional.push_back(arg);
        }
    }
    return true;
}

}  // namespace hosttools
