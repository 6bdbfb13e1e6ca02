// The options of a command line, one table per program (the launcher and each
// command-line tool): the parser finds an option in it, and the usage text and
// --help are made from it, so neither can forget an option the other takes.
#pragma once

#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace options {

// What the user sees of one option.
struct OptionText {
    std::string_view name;         // "--band"
    std::string_view short_name;   // "-b", or empty when there is none
    size_t values = 0;             // the arguments it takes
    std::string_view value_names;  // "MIN MAX"
    std::string_view help;         // may hold line breaks
};

// "--band N"; in brackets when the option may be left out.
std::string option_usage(const OptionText& option, bool optional = true);

// Usage lines break before this width unless their program gives its own.
inline constexpr size_t USAGE_WIDTH = 100;

// Parts of a usage line after text, wrapped before the width at indent.
std::string usage_line(std::string text, std::span<const std::string> parts, size_t indent, size_t width = USAGE_WIDTH);

// The help line (or lines) of an option: its names and values, then its help
// from one column on.
std::string option_help(const OptionText& option);

// A text of --help, its lines from the help column on, as the options' are.
std::string item_help(std::string_view item, std::string_view help);

bool option_is_named(const OptionText& option, std::string_view name);

// The option name of an argument: "--band=4" names "--band" and joins "4".
std::string_view option_name(std::string_view arg, std::optional<std::string_view>& joined);

// An argument that looks like an option ("-x", "--x"), not a negative number or "-".
bool is_option_like(std::string_view arg);

// The first entry of a table (entries with a member text) that answers
// to the name and that keep() takes.
template <typename Table, typename Keep>
auto find_option(const Table& table, std::string_view name, Keep keep) -> decltype(&*std::begin(table)) {
    for (const auto& entry : table) {
        if (option_is_named(entry.text, name) && keep(entry)) return &entry;
    }
    return nullptr;
}

// The arguments in turn. Option values are taken as they come, so
// "--scale -100 400" keeps its minus sign.
class ArgumentReader {
public:
    explicit ArgumentReader(std::span<const std::string_view> args) : args_(args) {}
    bool done() const { return at_ >= args_.size(); }
    std::string_view next() { return args_[at_++]; }
    // The values of an option; joined is the text after "=" of "--band=4",
    // if any. False with a one-line error when they are missing.
    bool values(const OptionText& option, std::optional<std::string_view> joined, std::vector<std::string_view>& taken,
                std::string& error);

private:
    std::span<const std::string_view> args_;
    size_t at_ = 0;
};

}  // namespace options
