/*
 * Turns the command line into a FilterRequest, and builds the usage and help from the same tables
 * that names are looked up in. parse_filter_arguments gives read_arguments a lookup that tries the
 * scene options first and this file's own options second; an option that is found brings a
 * callback that checks and stores its values. The band and the kernel go straight into the
 * request, while scene options gather in a local SceneArguments and are copied once the positional
 * arguments have passed. After a failure the request may therefore be partly filled and must not
 * be used.
 */
#include "hosttools/commandline/filter_arguments.h"

#include <cstdint>
#include <optional>
#include <sstream>
#include <vector>

#include "hosttools/commandline/number_arguments.h"
#include "hosttools/commandline/scene_arguments.h"
#include "hosttools/commandline/tool_arguments.h"

namespace hosttools {

namespace {

struct FilterEntry {
    FileFilter filter;
    std::string_view name;
    std::string_view help;
};

// An entry added here reaches the usage, the help and filter_named by itself, but two error texts
// in parse_filter_arguments spell the names out and need the same change.
constexpr FilterEntry FILTERS[] = {
    {FileFilter::KERNEL_3X3, "3x3",
     "the 3 x 3 kernel, divided by the sum of its coefficients (1, offset 128,\nwhen they sum to 0)"},
    {FileFilter::MEDIAN, "median", "the median of every 3 x 3 neighbourhood"},
    {FileFilter::TEXTURE, "texture", "the variance of every 3 x 3 neighbourhood, clipped to 0-255"},
    {FileFilter::SMOOTH, "smooth", "the mean of every 3 x 3 neighbourhood (the Filters menu's \"Smooth.\")"},
    {FileFilter::GRADIENT, "gradient", "the Roberts cross of every 2 x 2 neighbourhood, modulo 256 (\"Gradients.\")"},
};

// parse_filter_arguments tests for BAND and handles what is left as the kernel, so a further id
// needs a branch of its own there.
enum class OptionId { KERNEL, BAND };

// Every option of the filters' own: the usage text and the help are made from this table.
struct OptionEntry {
    OptionId id;
    OptionText text;
};

// The ToolOption built for a name points at the text in this table, which works because the table
// lives as long as the program.
constexpr OptionEntry OPTIONS[] = {
    {OptionId::KERNEL,
     {"--kernel", "", 1, "\"c1 ... c9\"", "3x3: nine whole numbers in one argument, by rows (default 1 ... 9)"}},
    {OptionId::BAND, {"--band", "-b", 1, "N", "scenes: the band to filter (default 1)"}},
};

// Compares the whole name with case counting, so "Median" is not found. The result points into
// FILTERS, or is null for an unknown name.
const FilterEntry* filter_named(std::string_view name) {
    for (const FilterEntry& entry : FILTERS) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// Nine whole numbers separated by blanks, each kept in 16 bits as the engine keeps them.
bool parse_kernel(std::string_view text, filters::Kernel& kernel, std::string& error) {
    // The braces matter: with round brackets this line would declare a function instead of a
    // stream.
    std::istringstream words{std::string(text)};
    std::vector<std::string> taken;
    // Extraction skips runs of white space, so "1  2" gives two words, and an empty text gives
    // none and fails the count below.
    for (std::string word; words >> word;) taken.push_back(word);
    if (taken.size() != kernel.coefficients.size()) {
        error = "--kernel takes nine whole numbers in one argument, not \"" + std::string(text) + "\"";
        return false;
    }
    // Coefficients are stored as they are checked: if the fifth is refused, the first four have
    // already replaced the old ones.
    for (size_t i = 0; i < taken.size(); ++i) {
        long long value = 0;
        // The range is checked before the cast to 16 bits, so 32768 is refused instead of turning
        // into -32768.
        if (!parse_whole_number(taken[i], INT16_MIN, INT16_MAX, value)) {
            error = "--kernel takes whole numbers from -32768 to 32767, not " + taken[i];
            return false;
        }
        kernel.coefficients[i] = static_cast<int16_t>(value);
    }
    return true;
}

// Shared by two failures, a missing value and a value that is refused.
constexpr std::string_view BAND_ERROR = "--band counts from 1";

}  // namespace

std::string filter_usage() {
    std::string names;
    // The bar goes before each name but the first, which gives
    // "3x3|median|texture|smooth|gradient".
    for (const FilterEntry& entry : FILTERS) names += (names.empty() ? "" : "|") + std::string(entry.name);
    std::vector<std::string> parts;
    for (const OptionEntry& option : OPTIONS) parts.push_back(option_usage(option.text));
    for (const SceneOption& option : scene_options()) parts.push_back(option_usage(option.text));
    for (const OptionText& option : common_options()) parts.push_back(option_usage(option));
    // The seven blanks that start the second line set its program name under the one after "usage:
    // ".
    return usage_line("usage: sparn-filter " + names + " IN OUT", parts, 19) +
           "\n       sparn-filter --help | --version\n";
}

std::string filter_help() {
    std::string text = filter_usage() +
                       "\nIN is an image file; OUT is a new one of the same size, with IN's georeferencing in\n"
                       "OUT's sidecar (.GEO) and a header text that says what was done. A raster of another\n"
                       "format is a scene: read by GDAL, written with its georeferencing in the format of\n"
                       "OUT's extension.\n" +
                       SCENE_OUTPUT_HELP +
                       "\nno-data (a scene's NoData value, NaN or mask; an image file's .GEO nodata or mask):\n"
                       "  A no-data pixel stays no-data and keeps its value; a valid pixel stays valid. The\n"
                       "  median, the mean of smooth and the variance of texture are taken over the valid\n"
                       "  pixels of the 3 x 3 window (of an even number, the median is the mean of the two\n"
                       "  middle values, a half rounded up). A 3x3 kernel, whose divisor is the sum of its\n"
                       "  weights, takes the sum and the divisor over the valid pixels alone; a kernel\n"
                       "  whose weights sum to 0 (divisor 1, offset 128), or whose valid weights do, keeps\n"
                       "  the centre's value where its window holds no-data, as the border keeps it.\n"
                       "  The gradient of a 2 x 2 block with no-data keeps its upper-left pixel. A scene's\n"
                       "  output marks no-data with a mask band, and with a NoData value only where its\n"
                       "  values leave it free (median and smooth of no-data 0 or 255); an image file's\n"
                       "  output with a mask image OUT.MSK that OUT.GEO names. The median, smooth and a\n"
                       "  kernel of weights that are not negative keep a scaled input's units; the others\n"
                       "  say in their metadata that they are not in them.\n"
                       "\nfilters:\n";
    // The lists below follow the order of the usage: this file's options, then the scene options,
    // then the common ones.
    for (const FilterEntry& entry : FILTERS) text += item_help(entry.name, entry.help);
    text += "\noptions:\n";
    for (const OptionEntry& option : OPTIONS) text += option_help(option.text);
    for (const SceneOption& option : scene_options()) text += option_help(option.text);
    for (const OptionText& option : common_options()) text += option_help(option);
    // These two are written by hand, as in the usage, because they have no entry in this file's
    // OPTIONS.
    text += item_help("--help", "this text") + item_help("--version", "the version of sparn");
    return text;
}

bool parse_filter_arguments(std::span<const std::string_view> args, FilterRequest& request, ToolCommand& command,
                            std::string& error) {
    // The request cannot show whether a kernel was typed, since its default is a usable kernel
    // too; this flag keeps the difference for the check against the filter below.
    bool kernel_given = false;
    SceneArguments scene;
    // The callbacks hold references to request, scene and kernel_given, so the loop must not
    // outlive this call.
    const ArgumentLoop loop{.find = [&](std::string_view name) -> ToolOption {
        if (ToolOption use = scene_option_use(name, scene); use.text != nullptr) return use;
        const OptionEntry* own = find_option(OPTIONS, name, [](const OptionEntry&) { return true; });
        // An empty ToolOption, whose text is null, stands for a name that is not an option here.
        if (own == nullptr) return {};
        if (own->id == OptionId::BAND) {
            return {.text = &own->text,
                    .take =
                        [&request](const std::vector<std::string_view>& values, std::string& why) {
                            long long band = 0;
                            // The upper limit also makes the cast to int below lossless.
                            if (!parse_whole_number(values[0], 1, 65535, band)) {
                                why = BAND_ERROR;
                                return false;
                            }
                            request.band = static_cast<int>(band);
                            return true;
                        },
                    .missing_values_error = BAND_ERROR};
        }
        return {.text = &own->text, .take = [&](const std::vector<std::string_view>& values, std::string& why) {
                    kernel_given = true;
                    return parse_kernel(values[0], request.kernel, why);
                }};
    }};
    ArgumentsRead read;
    if (!read_arguments(args, loop, read, error)) return false;
    command = read.command;
    // Help and version succeed here, before the positional arguments are looked at, so they need
    // neither a filter nor files. The request is not complete in that case.
    if (command != ToolCommand::RUN) return true;
    request.progress = read.progress;
    const std::vector<std::string_view>& positional = read.positional;
    if (positional.empty()) {
        error = "which filter: 3x3, median, texture, smooth or gradient?";
        return false;
    }
    // The name is checked before the number of files, so "blur A" is told that there is no filter
    // blur, not that a file is lacking.
    const FilterEntry* filter = filter_named(positional[0]);
    if (filter == nullptr) {
        error = "no filter " + std::string(positional[0]) + " (3x3, median, texture, smooth or gradient)";
        return false;
    }
    request.filter = filter->filter;
    // The filter's name counts as one of the three.
    if (positional.size() != 3) {
        error = "the filter takes an input and an output file";
        return false;
    }
    // This has to wait until the reading is over, because the callback that takes the kernel does
    // not know which filter was named.
    if (kernel_given && request.filter != FileFilter::KERNEL_3X3) {
        error = "--kernel belongs to the 3x3 filter";
        return false;
    }
    request.scaling = scene.scaling;
    request.threads = scene.threads;
    request.creation_options = scene.creation_options;
    request.in = std::string(positional[1]);
    request.out = std::string(positional[2]);
    // Comes last because it works from the final coefficients, typed or default. The default 1 ...
    // 9 sums to 45, its divisor; a typed kernel that sums to 0 gets divisor 1 and offset 128, as
    // the help says. It runs for the other filters too, which then carry the default kernel.
    filters::derive_divisor_and_offset(request.kernel);
    return true;
}

}  // namespace hosttools
