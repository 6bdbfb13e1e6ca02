/*
 * Parses the calculator's command line into a CalcRequest and makes the usage and help from the
 * same tables. An operation may stand after its options, so parsing has two stages: the argument
 * loop collects the operation's options in a list, and they are checked and stored once the
 * operation is known. Scene options and --bands do not depend on the operation and are taken
 * during the loop. Checks on the number of files and on needed options come last, and the file
 * names are stored when everything has been accepted.
 */
#include "hosttools/commandline/calc_arguments.h"

#include <optional>
#include <vector>

#include "hosttools/commandline/number_arguments.h"
#include "hosttools/commandline/scene_arguments.h"
#include "hosttools/commandline/tool_arguments.h"

namespace hosttools {

namespace {

struct OperationEntry {
    CalcOperation operation;
    std::string_view name;
    std::string_view help;
};

// The parser, the usage, the help and operation_name all read this table. The error texts in
// parse_calc_arguments spell the four names out again, so a new operation has to be added there
// too.
constexpr OperationEntry OPERATIONS[] = {
    {CalcOperation::MASK, "mask", "SECOND where FIRST lies in LOW-HIGH, 0 elsewhere"},
    {CalcOperation::NDVI, "ndvi",
     "256 (FIRST - SECOND) / (FIRST + SECOND), FIRST near-infrared, SECOND red;\nnegative as 0, both 0 as 255"},
    {CalcOperation::RATIO, "ratio", "FIRST / SECOND x G + C, clipped to 0-255; a zero SECOND gives 255"},
    {CalcOperation::ARITH, "arith", "A x FIRST + B x SECOND + C, clipped to 0-255"},
};

enum class OptionId { RANGE, GAIN, OFFSET, COEFFICIENTS, BANDS };

// Every option with the operation it belongs to (none: every operation on
// scenes) and whether that operation needs it: the usage text and the help
// are made from this table.
struct OptionEntry {
    OptionId id;
    std::optional<CalcOperation> operation;
    // Read by usage_parts alone, to tell optional from needed options in the usage. The refusal of
    // a missing option is written out at the end of parse_calc_arguments, so a new needed option
    // takes a check there as well.
    bool required;
    OptionText text;
};

constexpr OptionEntry OPTIONS[] = {
    {OptionId::RANGE,
     CalcOperation::MASK,
     true,
     {"--range", "", 2, "LOW HIGH",
      "mask: the values of FIRST that keep SECOND (0-255; a scene's\nreal values, through its scale and offset)"}},
    {OptionId::GAIN,
     CalcOperation::RATIO,
     true,
     {"--gain", "", 1, "G",
      "ratio: the gain (the workbench's starting box gives\n--gain 240.28923 --offset -116.139793)"}},
    {OptionId::OFFSET,
     CalcOperation::RATIO,
     true,
     {"--offset", "", 1, "C", "ratio: the offset added to the scaled ratio"}},
    {OptionId::COEFFICIENTS,
     CalcOperation::ARITH,
     false,
     {"--coefficients", "", 3, "A B C", "arith: the coefficients (default 1 2 3)"}},
    {OptionId::BANDS,
     std::nullopt,
     false,
     {"--bands", "", 1, "A,B", "scenes: the bands of FIRST and SECOND, or two bands of one SCENE"}},
};

// Serves for a missing value and for one that cannot be read, so both mistakes show the expected
// form.
constexpr std::string_view BANDS_ERROR = "--bands takes two band numbers from 1, as in --bands 4,3";

const OperationEntry* operation_named(std::string_view name) {
    for (const OperationEntry& entry : OPERATIONS) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// An option put aside until the operation is known. It owns no text: the pointer leads into
// OPTIONS and the values are views of the caller's arguments, which must stay alive until parsing
// ends.
struct Given {
    const OptionEntry* option = nullptr;
    std::vector<std::string_view> values;
};

// Stores one option that was put aside. The values are indexed without a size check, because the
// argument loop was given the number each option takes. An option given twice is stored twice in
// the order of the command line, so the last one counts.
bool take_option(const Given& given, CalcRequest& request, std::string& error) {
    const std::string name(given.option->text.name);
    switch (given.option->id) {
        case OptionId::RANGE: {
            // Image files take pixel values; a scene's first band takes its real values.
            if (!parse_double(given.values[0], request.range_low) ||
                !parse_double(given.values[1], request.range_high)) {
                error = "--range takes two numbers, not " + std::string(given.values[0]) + " " +
                        std::string(given.values[1]);
                return false;
            }
            long long low = 0;
            long long high = 0;
            // Tells whether the range can also be used on image files. "10 200" sets range_low and
            // low to 10, range_high and high to 200, and this flag to true. "0.2 0.8" is a valid
            // real range but makes the flag false; low and high then carry no meaning, and the
            // second number is not even tried as a byte.
            request.range_in_bytes =
                parse_whole_number(given.values[0], 0, 255, low) && parse_whole_number(given.values[1], 0, 255, high);
            request.low = static_cast<uint8_t>(low);
            request.high = static_cast<uint8_t>(high);
            return true;
        }
        case OptionId::GAIN:
        case OptionId::OFFSET: {
            // Both options take one number and differ just in where it goes, so a reference picks
            // the field and the parsing is shared.
            float& value = given.option->id == OptionId::GAIN ? request.scaling.gain : request.scaling.offset;
            if (!parse_float(given.values[0], value)) {
                error = name + " takes a number, not " + std::string(given.values[0]);
                return false;
            }
            return true;
        }
        case OptionId::COEFFICIENTS: {
            multi::Coefficients& c = request.coefficients;
            if (!parse_double(given.values[0], c.a) || !parse_double(given.values[1], c.b) ||
                !parse_double(given.values[2], c.c)) {
                error = "--coefficients takes three numbers, not " + std::string(given.values[0]) + " " +
                        std::string(given.values[1]) + " " + std::string(given.values[2]);
                return false;
            }
            return true;
        }
        // Not reached from the parser, which takes --bands in the loop; the case is listed so that
        // the switch names every id.
        case OptionId::BANDS:
            break;
    }
    return true;
}

// "A,B": the first input's band and the second's.
bool parse_bands(std::string_view text, CalcRequest& request) {
    // "4,3" splits into band 4 for the first input and band 3 for the second. The request is
    // changed after both halves have been read, so a bad second number does not leave a half-set
    // pair. The upper limit keeps the casts to int exact.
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

bool given_option(const std::vector<Given>& given, OptionId id) {
    for (const Given& g : given) {
        if (g.option->id == id) return true;
    }
    return false;
}

// The options of one operation, or those of scenes, in usage form.
std::vector<std::string> usage_parts(std::optional<CalcOperation> operation) {
    std::vector<std::string> parts;
    for (const OptionEntry& option : OPTIONS) {
        // --bands is left out because calc_usage writes it by hand into its line on scenes, where
        // its place depends on whether one or two files are given.
        if (option.operation == operation && option.id != OptionId::BANDS)
            parts.push_back(option_usage(option.text, !option.required));
    }
    return parts;
}

}  // namespace

std::string calc_usage() {
    std::string text;
    for (const OperationEntry& entry : OPERATIONS) {
        // The text is empty for the first operation alone, which gets the "usage:" prefix. The
        // others get as many spaces instead, so the operation names stand in one column.
        text += usage_line((text.empty() ? "usage: sparn-calc " : "       sparn-calc ") + std::string(entry.name) +
                               " FIRST SECOND OUT",
                           usage_parts(entry.operation), 18) +
                "\n";
    }
    std::vector<std::string> scene_parts;
    for (const SceneOption& option : scene_options()) scene_parts.push_back(option_usage(option.text));
    std::vector<std::string> common_parts;
    for (const OptionText& option : common_options()) common_parts.push_back(option_usage(option));
    return text + usage_line("  scenes: FIRST SECOND [--bands A,B], or one SCENE --bands A,B;", scene_parts, 9) +
           usage_line("\n  every operation:", common_parts, 9) + "\n       sparn-calc --help | --version\n";
}

std::string operation_name(CalcOperation operation) {
    for (const OperationEntry& entry : OPERATIONS) {
        if (entry.operation == operation) return std::string(entry.name);
    }
    return {};
}

std::string calc_help() {
    // The prose is written by hand, while the lists after it come from the tables. A new table
    // entry therefore shows up by itself, but a changed rule for no-data or scaling has to be
    // edited here.
    std::string text = calc_usage() +
                       "\nFIRST and SECOND are image files of the same size; OUT is a new image file with\n"
                       "FIRST's georeferencing in OUT's sidecar (.GEO) and a header text that says what was done.\n"
                       "Rasters of other formats are scenes: read by GDAL, written with FIRST's georeferencing\n"
                       "in the format of OUT's extension; a note says when SECOND lies elsewhere.\n" +
                       SCENE_OUTPUT_HELP +
                       "\nno-data (a scene's NoData value, NaN or mask; an image file's .GEO nodata or mask):\n"
                       "  A result pixel is no-data where either input pixel is. Its 256 values all mean\n"
                       "  something, so no value is borrowed: a scene's output has a mask band, an image\n"
                       "  file's output a mask image OUT.MSK that OUT.GEO names.\n"
                       "\nscenes of any data type:\n"
                       "  ndvi and ratio compute on the bands' real values (the stored values through their\n"
                       "  scale and offset) and map the result onto bytes as the workbench does; they take\n"
                       "  no --scale or --percent. mask takes --range in FIRST's real values. arith combines\n"
                       "  bytes: bands that are not 8-bit need one scaling for both, --scale MIN MAX.\n"
                       "  --percent stretches each band by its own percentiles and is refused for all four.\n"
                       "\noperations:\n";
    for (const OperationEntry& entry : OPERATIONS) text += item_help(entry.name, entry.help);
    text += "\noptions:\n";
    for (const OptionEntry& option : OPTIONS) text += option_help(option.text);
    for (const SceneOption& option : scene_options()) text += option_help(option.text);
    for (const OptionText& option : common_options()) text += option_help(option);
    text += item_help("--help", "this text") + item_help("--version", "the version of sparn");
    return text;
}

// Works in stages whose order matters: read the words, answer help or version, find the operation,
// count the files, store the options put aside, then look for missing ones. The request can be
// partly filled when this returns false or when the command is not RUN.
bool parse_calc_arguments(std::span<const std::string_view> args, CalcRequest& request, ToolCommand& command,
                          std::string& error) {
    std::vector<Given> given;
    SceneArguments scene;
    const ArgumentLoop loop{.find = [&](std::string_view name) -> ToolOption {
        // Scene options are looked up first, so a name in both tables would be taken as a scene
        // option.
        if (ToolOption use = scene_option_use(name, scene); use.text != nullptr) return use;
        // Accepts options of any operation, because the operation's name may come later on the
        // line. Whether an option belongs to it is checked after the loop.
        const OptionEntry* own = find_option(OPTIONS, name, [](const OptionEntry&) { return true; });
        if (own == nullptr) return {};
        if (own->id == OptionId::BANDS) {
            // Taken at once for two reasons: bands_given must be set before the files are counted,
            // and an entry without an operation would fail the comparison made for the options put
            // aside.
            return {.text = &own->text,
                    .take =
                        [&request](const std::vector<std::string_view>& values, std::string& why) {
                            if (parse_bands(values[0], request)) return true;
                            why = BANDS_ERROR;
                            return false;
                        },
                    .missing_values_error = BANDS_ERROR};
        }
        // The operation's own options are taken once the operation is known.
        return {.text = &own->text, .take = [&given, own](const std::vector<std::string_view>& values, std::string&) {
                    // Copies the values, since the vector belongs to the argument loop and is gone
                    // after this word. No number is parsed yet, so a bad number is reported after
                    // a wrong operation or file count.
                    given.push_back(Given{own, values});
                    return true;
                }};
    }};
    ArgumentsRead read;
    if (!read_arguments(args, loop, read, error)) return false;
    command = read.command;
    // Help and version need neither operation nor files, so they leave before those checks.
    if (command != ToolCommand::RUN) return true;
    request.progress = read.progress;
    const std::vector<std::string_view>& positional = read.positional;
    if (positional.empty()) {
        error = "which operation: mask, ndvi, ratio or arith?";
        return false;
    }
    const OperationEntry* operation = operation_named(positional[0]);
    if (operation == nullptr) {
        error = "no operation " + std::string(positional[0]) + " (mask, ndvi, ratio or arith)";
        return false;
    }
    request.operation = operation->operation;
    // Two bands of one scene: the operation, the scene and the output.
    const bool one_input = request.bands_given && positional.size() == 3;
    // Four words are the operation, two inputs and the output. Three are enough with --bands:
    // "ndvi scene.tif out.tif --bands 4,3" compares two bands of scene.tif. Without --bands the
    // same three words are refused.
    if (positional.size() != 4 && !one_input) {
        error = std::string(positional[0]) + " takes two image files and an output file";
        return false;
    }
    for (const Given& g : given) {
        // An option without an operation compares unequal to every operation. "mask a b c --gain
        // 2" ends here with "--gain does not belong to mask".
        if (g.option->operation != request.operation) {
            error = std::string(g.option->text.name) + " does not belong to " + std::string(positional[0]);
            return false;
        }
        if (!take_option(g, request, error)) return false;
    }
    // The values the workbench's screens ask for have no defaults here but the form's.
    if (request.operation == CalcOperation::MASK && !given_option(given, OptionId::RANGE)) {
        error = "mask needs --range LOW HIGH";
        return false;
    }
    // Both are needed: --gain alone is refused, rather than run with an offset the user did not
    // choose. arith has no such check because its coefficients have defaults.
    if (request.operation == CalcOperation::RATIO &&
        (!given_option(given, OptionId::GAIN) || !given_option(given, OptionId::OFFSET))) {
        error = "ratio needs --gain G and --offset C";
        return false;
    }
    request.scaling_of_bands = scene.scaling;
    request.threads = scene.threads;
    request.creation_options = scene.creation_options;
    request.first = std::string(positional[1]);
    // An empty second name tells the calculation that both bands come from the first file.
    request.second = one_input ? std::string() : std::string(positional[2]);
    // The output is the last word in both forms, so it is taken from the end and not by a fixed
    // index.
    request.out = std::string(positional.back());
    return true;
}

}  // namespace hosttools
