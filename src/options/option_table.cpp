/*
 * Turns option table entries into usage and help text, and splits arguments into names and values
 * for the parser. An argument first goes through option_name, which cuts off a joined value;
 * ArgumentReader::values then takes either that value or the arguments that follow.
 */
#include "options/option_table.h"

namespace options {

namespace {

// Help texts start in this column.
constexpr size_t HELP_COLUMN = 24;

}  // namespace

std::string option_usage(const OptionText& option, bool optional) {
    std::string text(option.name);
    if (option.values > 0) text += " " + std::string(option.value_names);
    return optional ? "[" + text + "]" : text;
}

std::string usage_line(std::string text, std::span<const std::string> parts, size_t indent, size_t width) {
    // The column counts from the last line break in text, so text that already holds several lines
    // wraps correctly.
    size_t column = text.size() - (text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    for (const std::string& part : parts) {
        // The 1 is the space before the part. A part may end exactly at width; one too long for
        // any line is still written whole on its own.
        if (column + 1 + part.size() > width) {
            text += "\n" + std::string(indent, ' ');
            column = indent;
        }
        text += " " + part;
        column += 1 + part.size();
    }
    return text;
}

std::string item_help(std::string_view item, std::string_view help) {
    std::string text = "  " + std::string(item);
    // Two spaces and "--band N" make 10 characters, padded to 24. An item that reaches the help
    // column gets its own line, with the help below it.
    if (text.size() < HELP_COLUMN)
        text.resize(HELP_COLUMN, ' ');
    else
        text += "\n" + std::string(HELP_COLUMN, ' ');
    for (size_t start = 0;;) {
        const size_t end = help.find('\n', start);
        text += std::string(help.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        text += "\n";
        if (end == std::string_view::npos) break;
        text += std::string(HELP_COLUMN, ' ');
        start = end + 1;
    }
    return text;
}

std::string option_help(const OptionText& option) {
    std::string names;
    if (!option.short_name.empty()) names = std::string(option.short_name) + ", ";
    return item_help(names + option_usage(option, false), option.help);
}

bool option_is_named(const OptionText& option, std::string_view name) {
    return option.name == name || (!option.short_name.empty() && option.short_name == name);
}

std::string_view option_name(std::string_view arg, std::optional<std::string_view>& joined) {
    joined.reset();
    // Only "--" names are split, at the first "=": "-b=4" stays whole. "--band=" joins an empty
    // value, which still counts as joined.
    if (const size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
        joined = arg.substr(equals + 1);
        return arg.substr(0, equals);
    }
    return arg;
}

bool is_option_like(std::string_view arg) {
    return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
}

bool ArgumentReader::values(const OptionText& option, std::optional<std::string_view> joined,
                            std::vector<std::string_view>& taken, std::string& error) {
    const std::string name(option.name);
    if (joined) {
        // A joined text is one value, so options taking none or several refuse it.
        if (option.values != 1) {
            error = name + (option.values == 0 ? " takes no value" : " takes its values as separate arguments");
            return false;
        }
        taken.assign(1, *joined);
        return true;
    }
    // The option's own name is already consumed, so at_ stands on its first value. The subtraction
    // can't wrap as long as next() is called only while done() is false.
    if (args_.size() - at_ < option.values) {
        error = name + " needs " + (option.values == 1 ? "a value" : std::to_string(option.values) + " values");
        return false;
    }
    taken.assign(args_.begin() + static_cast<std::ptrdiff_t>(at_),
                 args_.begin() + static_cast<std::ptrdiff_t>(at_ + option.values));
    at_ += option.values;
    return true;
}

}  // namespace options
