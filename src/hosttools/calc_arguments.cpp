/*
 * Turns the words of a command line into a CalcRequest, or into an error phrase for the user. One
 * pass over the arguments sorts them into scene options, --bands, options that belong to one
 * operation, and positional words. The operation's options are only collected in that pass and are
 * read once the operation is known, because they may stand before it. The checks for options an
 * operation cannot do without come last, followed by the copying of file names and scene settings
 * into the request.
 */
#include "hosttools/calc_arguments.h"

#include <vector>

#include "hosttools/number_arguments.h"
#include "hosttools/scene_arguments.h"

namespace hosttools {

namespace {

// Matches the exact lower-case word; on false, operation keeps the value it had.
bool parse_operation(std::string_view name, CalcOperation& operation) {
    if (name == "mask") {
        operation = CalcOperation::MASK;
    } else if (name == "ndvi") {
        operation = CalcOperation::NDVI;
    } else if (name == "ratio") {
        operation = CalcOperation::RATIO;
    } else if (name == "arith") {
        operation = CalcOperation::ARITH;
    } else {
        return false;
    }
    return true;
}

// The options, each with the number of values it takes and the operation it belongs to.
struct Option {
    std::string_view name;
    size_t values = 0;
    CalcOperation operation = CalcOperation::MASK;
};

// A row added here also needs its own branch in take_option, whose last else reads whatever is
// left as the three values of --coefficients.
constexpr Option OPTIONS[] = {
    {"--range", 2, CalcOperation::MASK},
    {"--gain", 1, CalcOperation::RATIO},
    {"--offset", 1, CalcOperation::RATIO},
    {"--coefficients", 3, CalcOperation::ARITH},
};

const Option* option_named(std::string_view name) {
    for (const Option& option : OPTIONS) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// One option as it stood on the command line. The pointer leads into OPTIONS and the values are
// views of the caller's arguments, so nothing here outlives those.
struct Given {
    const Option* option = nullptr;
    std::vector<std::string_view> values;
};

// Indexes the values without checking their number: parse_calc_arguments has already collected as
// many as the option's row asks for. Options are applied in command-line order, so of two --gain
// the later one counts.
bool take_option(const Given& given, CalcRequest& request, std::string& error) {
    const std::string name(given.option->name);
    if (name == "--range") {
        long long low = 0;
        long long high = 0;
        if (!parse_whole_number(given.values[0], 0, 255, low) || !parse_whole_number(given.values[1], 0, 255, high)) {
            error = "--range takes two pixel values from 0 to 255, not " + std::string(given.values[0]) + " " +
                    std::string(given.values[1]);
            return false;
        }
        // Both values have passed the 0 to 255 check, so the narrowing loses nothing; neither is
        // stored unless both are good.
        request.low = static_cast<uint8_t>(low);
        request.high = static_cast<uint8_t>(high);
    } else if (name == "--gain" || name == "--offset") {
        float& value = name == "--gain" ? request.scaling.gain : request.scaling.offset;
        if (!parse_float(given.values[0], value)) {
            error = name + " takes a number, not " + std::string(given.values[0]);
            return false;
        }
    } else {
        multi::Coefficients& c = request.coefficients;
        if (!parse_double(given.values[0], c.a) || !parse_double(given.values[1], c.b) ||
            !parse_double(given.values[2], c.c)) {
            error = "--coefficients takes three numbers, not " + std::string(given.values[0]) + " " +
                    std::string(given.values[1]) + " " + std::string(given.values[2]);
            return false;
        }
    }
    return true;
}

// "A,B": the first input's band and the second's.
bool parse_bands(std::string_view text, CalcRequest& request) {
    // Splits at the first comma, so "4,3" gives band 4 of the first input and band 3 of the
    // second.
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    long long first = 0;
    long long second = 0;
    if (!parse_whole_number(text.substr(0, comma), 1, 65535, first) ||
        !parse_whole_number(text.substr(comma + 1), 1, 65535, second))
        return false;
    request.first_band = static_cast<int>(first);
    request.second_band = static_cast<int>(second);
    request.bands_given = true;
    return true;
}

bool given_option(const std::vector<Given>& given, std::string_view name) {
    for (const Given& g : given) {
        if (g.option->name == name) return true;
    }
    return false;
}

}  // namespace

// Returns true with help set as soon as --help is reached, before the operation and files are
// checked, so the caller must look at help before using the request. An error in an earlier
// argument still wins. On false, the request may be partly filled.
bool parse_calc_arguments(std::span<const std::string_view> args, CalcRequest& request, bool& help,
                          std::string& error) {
    help = false;
    std::vector<std::string_view> positional;
    std::vector<Given> given;
    SceneArguments scene;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            return true;
        }
        bool scene_option = false;
        if (!take_scene_option(args, i, scene, scene_option, error)) return false;
        if (scene_option) continue;
        if (arg == "--bands") {
            if (i + 1 == args.size() || !parse_bands(args[i + 1], request)) {
                error = "--bands takes two band numbers from 1, as in --bands 4,3";
                return false;
            }
            ++i;
            continue;
        }
        const Option* option = option_named(arg);
        if (option != nullptr) {
            // Values are taken as they come, so "--offset -116.1" keeps its minus sign.
            if (args.size() - i - 1 < option->values) {
                error = std::string(arg) + " needs " +
                        (option->values == 1 ? std::string("a value") : std::to_string(option->values) + " values");
                return false;
            }
            given.push_back(Given{option,
                                  {args.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                   args.begin() + static_cast<std::ptrdiff_t>(i + 1 + option->values)}});
            // Skips the values; the loop's own step then passes the option itself. With --range at
            // index 1, i becomes 3 and the next argument read is index 4.
            i += option->values;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "no option " + std::string(arg);
            return false;
        } else {
            // A lone "-" and an empty argument also land here, as words without an option's form.
            positional.push_back(arg);
        }
    }
    if (positional.empty()) {
        error = "which operation: mask, ndvi, ratio or arith?";
        return false;
    }
    if (!parse_operation(positional[0], request.operation)) {
        error = "no operation " + std::string(positional[0]) + " (mask, ndvi, ratio or arith)";
        return false;
    }
    // Two bands of one scene: the operation, the scene and the output.
    const bool one_input = request.bands_given && positional.size() == 3;
    // Three words pass only with --bands, as in "ndvi scene out --bands 4,3"; four words pass with
    // or without it.
    if (positional.size() != 4 && !one_input) {
        error = std::string(positional[0]) + " takes two image files and an output file";
        return false;
    }
    // Waiting until here lets "--gain 2 --offset 0 ratio a b out" work, and refuses --gain for
    // ndvi wherever it stands.
    for (const Given& g : given) {
        if (g.option->operation != request.operation) {
            error = std::string(g.option->name) + " does not belong to " + std::string(positional[0]);
            return false;
        }
        if (!take_option(g, request, error)) return false;
    }
    // The values the workbench's screens ask for have no defaults here but the form's.
    if (request.operation == CalcOperation::MASK && !given_option(given, "--range")) {
        error = "mask needs --range LOW HIGH";
        return false;
    }
    if (request.operation == CalcOperation::RATIO &&
        (!given_option(given, "--gain") || !given_option(given, "--offset"))) {
        error = "ratio needs --gain G and --offset C";
        return false;
    }
    request.scaling_of_bands = scene.scaling;
    request.threads = scene.threads;
    request.first = std::string(positional[1]);
    // An empty second name marks the case of two bands from one scene. The output is the last word
    // either way, at index 2 or 3.
    request.second = one_input ? std::string() : std::string(positional[2]);
    request.out = std::string(positional.back());
    return true;
}

}  // namespace hosttools
