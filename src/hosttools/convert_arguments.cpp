/*
 * Parses the import and export command lines into request structures, or a one-line error. The
 * first argument picks the command, and an ArgumentReader over the rest is handed to that
 * command's parser. Each parser loops until the reader is done, letting an option pull its own
 * values from the reader and collecting everything else as positional. The positional count is
 * checked last, so options and names may be mixed in any order.
 */
#include "hosttools/convert_arguments.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace hosttools {

namespace {

// Accepts only text that is a number to its end: "12x" stops at x and is refused. The copy
// supplies the terminating zero that strtoll needs and a view may lack. Empty text needs its own
// test, because there the end pointer also stands on a zero.
bool parse_integer(std::string_view text, long long& value) {
    const std::string copy(text);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    value = std::strtoll(copy.c_str(), &end, 10);
    return !copy.empty() && *end == '\0' && errno != ERANGE;
}

bool parse_number(std::string_view text, double& value) {
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    value = std::strtod(copy.c_str(), &end);
    // "inf" and "nan" are valid input to strtod and raise no range error, so isfinite has to
    // refuse them.
    return !copy.empty() && *end == '\0' && errno != ERANGE && std::isfinite(value);
}

// Option values are taken as they come, so "--scale -100 400" keeps its minus sign.
class ArgumentReader {
public:
    explicit ArgumentReader(std::span<const std::string_view> args) : args_(args) {}
    bool done() const { return at_ >= args_.size(); }
    // Call only while done() is false, as the index is not checked.
    std::string_view next() { return args_[at_++]; }
    bool values(std::string_view option, size_t count, std::vector<std::string_view>& taken, std::string& error) {
        // The subtraction cannot wrap, because at_ does not pass the end as long as next() is
        // called only before it. On failure at_ stays where it is.
        if (args_.size() - at_ < count) {
            error = std::string(option) + " needs " + (count == 1 ? "a value" : std::to_string(count) + " values");
            return false;
        }
        taken.assign(args_.begin() + static_cast<std::ptrdiff_t>(at_),
                     args_.begin() + static_cast<std::ptrdiff_t>(at_ + count));
        at_ += count;
        return true;
    }

private:
    std::span<const std::string_view> args_;
    size_t at_ = 0;
};

// The span must have room for as many numbers as there are texts. Numbers before a bad one are
// already stored when this fails.
bool integers(std::string_view option, const std::vector<std::string_view>& texts, std::span<long long> numbers,
              std::string& error) {
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!parse_integer(texts[i], numbers[i])) {
            error = std::string(option) + " takes whole numbers, not " + std::string(texts[i]);
            return false;
        }
    }
    return true;
}

// Expects exactly the two texts that a successful values() call for two has put there.
bool numbers(std::string_view option, const std::vector<std::string_view>& texts, double& first, double& second,
             std::string& error) {
    if (!parse_number(texts[0], first) || !parse_number(texts[1], second)) {
        error = std::string(option) + " takes two numbers, not " + std::string(texts[0]) + " " + std::string(texts[1]);
        return false;
    }
    return true;
}

bool parse_import(ArgumentReader& reader, ImportRequest& request, std::string& error) {
    std::vector<std::string_view> positional;
    // One flag covers both options, since both write low and high and a second one would overwrite
    // the first. It also refuses the same option given twice, while for other options the last one
    // holds.
    bool scaling_given = false;
    while (!reader.done()) {
        const std::string_view arg = reader.next();
        std::vector<std::string_view> taken;
        if (arg == "--band") {
            long long band = 0;
            // The order matters: values() fills taken, and integers() reads it only if that
            // succeeded. The span lets a single variable stand in for an array.
            if (!reader.values(arg, 1, taken, error) || !integers(arg, taken, std::span(&band, 1), error)) return false;
            if (band < 1 || band > 65535) {
                error = "--band counts from 1, not " + std::string(taken[0]);
                return false;
            }
            // The range check above makes this narrowing lossless.
            request.band = static_cast<int>(band);
        } else if (arg == "--scale" || arg == "--percent") {
            if (scaling_given) {
                error = "--scale and --percent choose the scaling once";
                return false;
            }
            scaling_given = true;
            if (!reader.values(arg, 2, taken, error) || !numbers(arg, taken, request.low, request.high, error))
                return false;
            if (arg == "--scale") {
                request.scaling = Scaling::VALUES;
                // Only equal ends are refused, so "--scale 400 -100" is accepted with low above
                // high.
                if (request.low == request.high) {
                    error = "--scale needs two different values";
                    return false;
                }
            } else {
                request.scaling = Scaling::PERCENTILES;
                // The ends 0 and 100 are allowed, but equal points are not: "2 98" passes and "50
                // 50" fails.
                if (!(request.low >= 0 && request.low < request.high && request.high <= 100)) {
                    error = "--percent takes LO below HI, both from 0 to 100";
                    return false;
                }
            }
        } else if (arg == "--window") {
            std::array<long long, 4> w{};
            if (!reader.values(arg, 4, taken, error) || !integers(arg, taken, w, error)) return false;
            // Checks the offsets and size by themselves, as the raster's dimensions are not known
            // here.
            if (w[0] < 0 || w[1] < 0 || w[2] < 1 || w[3] < 1) {
                error = "--window takes X Y from 0 and W H from 1";
                return false;
            }
            request.window = RasterWindow{true, w[0], w[1], w[2], w[3]};
        } else if (arg == "--sample") {
            if (!reader.values(arg, 1, taken, error) || !integers(arg, taken, std::span(&request.sample, 1), error))
                return false;
            if (request.sample < 1) {
                error = "--sample takes every S-th pixel and line, S from 1";
                return false;
            }
        } else if (arg.starts_with("--")) {
            error = "import has no option " + std::string(arg);
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    // Only a double dash marks an option, so an argument such as "-5" outside an option's values
    // is counted here as a name.
    if (positional.size() != 2) {
        error = "import needs SOURCE and NAME";
        return false;
    }
    request.source = std::string(positional[0]);
    request.name = std::string(positional[1]);
    return true;
}

// Works like parse_import, but its option values are file names and are taken as text without any
// check.
bool parse_export(ArgumentReader& reader, ExportRequest& request, std::string& error) {
    std::vector<std::string_view> positional;
    while (!reader.done()) {
        const std::string_view arg = reader.next();
        std::vector<std::string_view> taken;
        if (arg == "--lut" || arg == "--palette") {
            if (!reader.values(arg, 1, taken, error)) return false;
            (arg == "--lut" ? request.lut : request.palette) = std::string(taken[0]);
        } else if (arg.starts_with("--")) {
            error = "export has no option " + std::string(arg);
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        error = "export needs NAME.DAT and OUT";
        return false;
    }
    request.image = std::string(positional[0]);
    request.out = std::string(positional[1]);
    return true;
}

}  // namespace

bool parse_convert_arguments(std::span<const std::string_view> args, ConvertArguments& parsed, std::string& error) {
    // Drops whatever an earlier parse left, so options not given have their defaults.
    parsed = ConvertArguments{};
    if (args.empty()) {
        error = "say import or export";
        return false;
    }
    // Leaves out the command word; the test for an empty list above keeps subspan(1) within
    // bounds.
    ArgumentReader reader(args.subspan(1));
    const std::string_view command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        parsed.command = ConvertCommand::HELP;
        return true;
    }
    if (command == "import") {
        parsed.command = ConvertCommand::IMPORT;
        // The command is already set when this fails, so a caller has to look at the result before
        // the command.
        return parse_import(reader, parsed.import, error);
    }
    if (command == "export") {
        parsed.command = ConvertCommand::EXPORT;
        return parse_export(reader, parsed.export_request, error);
    }
    error = "unknown command " + std::string(command) + "; say import or export";
    return false;
}

}  // namespace hosttools
