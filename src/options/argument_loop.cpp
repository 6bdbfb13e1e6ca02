/*
 * Sorts each argument in a fixed order: help word, option from the caller's table, unknown option,
 * plain word. Options pull their values from the same reader, so values are never looked at as
 * options themselves. The first refusal ends the loop.
 */
#include "options/argument_loop.h"

#include <optional>

namespace options {

namespace {

std::optional<Command> help_word(std::string_view name) {
    if (name == "--help" || name == "-h") return Command::HELP;
    if (name == "--version") return Command::VERSION;
    return std::nullopt;
}

}  // namespace

bool read_arguments(std::span<const std::string_view> args, const ArgumentLoop& loop, Command& command,
                    std::string& error) {
    command = Command::RUN;
    ArgumentReader reader(args);
    while (!reader.done()) {
        const std::string_view arg = reader.next();
        // The whole argument is compared here, before any split at "=", so "--help=x" is not a
        // help word in this mode.
        if (loop.help_words == HelpWords::END_THE_LOOP) {
            if (const std::optional<Command> asked = help_word(arg)) {
                command = *asked;
                return true;
            }
        }
        std::optional<std::string_view> joined;
        const std::string_view name = option_name(arg, joined);
        if (loop.help_words == HelpWords::NOTED) {
            if (const std::optional<Command> asked = help_word(name)) {
                // HELP sticks once noted, so both "--help --version" and "--version --help" end as
                // HELP.
                if (command != Command::HELP) command = *asked;
                continue;
            }
        }
        if (const OptionUse option = loop.find(name); option.text != nullptr) {
            std::vector<std::string_view> values;
            if (!reader.values(*option.text, joined, values, error)) {
                if (!option.missing_values_error.empty()) error = option.missing_values_error;
                return false;
            }
            if (!option.take(values, error)) return false;
        } else if (is_option_like(arg)) {
            // A negative number such as "-5" is not option-like and goes to take_word instead.
            error = loop.unknown(arg);
            return false;
        } else if (!loop.take_word(arg, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace options
