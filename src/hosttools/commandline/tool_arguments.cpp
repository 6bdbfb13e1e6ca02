/*
 * Puts a tool's own option lookup behind the shared loop of options::read_arguments. Each option
 * name is tried as --progress first and then handed to the tool's find, while plain words gather
 * in read.positional. The lambdas write straight into the caller's read, so it may be partly
 * filled when the call returns false.
 */
#include "hosttools/commandline/tool_arguments.h"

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
    // Words are only appended below, so a reused read must start empty.
    read = ArgumentsRead{};
    const options::ArgumentLoop tool_loop{
        .find = [&](std::string_view name) -> ToolOption {
            if (!option_is_named(PROGRESS_OPTION, name)) return loop.find(name);
            return {.text = &PROGRESS_OPTION, .take = [&read](const std::vector<std::string_view>&, std::string&) {
                        read.progress = ProgressKind::TICKS;
                        return true;
                    }};
        },
        .take_word =
            [&read](std::string_view word, std::string&) {
                // The word stays a view: the strings behind args must outlive read.
                read.positional.push_back(word);
                return true;
            },
        .unknown = [&loop](std::string_view arg) { return std::string(loop.unknown) + " " + std::string(arg); },
        .help_words = options::HelpWords::END_THE_LOOP,
    };
    return options::read_arguments(args, tool_loop, read.command, error);
}

}  // namespace hosttools
