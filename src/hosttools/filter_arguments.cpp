/*
 * Turns the words of a command line into a FilterRequest or a one-line error. One pass sorts them
 * into scene options, the filter's own options and positional words; the filter name, the number
 * of files and the fit of --kernel are checked only after it, so options may stand anywhere. The
 * request is filled in along the way, so it is complete only when true comes back with help unset.
 */
#include "hosttools/filter_arguments.h"

#include <cstdint>
#include <sstream>
#include <vector>

#include "hosttools/number_arguments.h"
#include "hosttools/scene_arguments.h"

namespace hosttools {

namespace {

bool parse_filter_name(std::string_view name, FileFilter& filter) {
    if (name == "3x3") {
        filter = FileFilter::KERNEL_3X3;
    } else if (name == "median") {
        filter = FileFilter::MEDIAN;
    } else if (name == "texture") {
        filter = FileFilter::TEXTURE;
    } else if (name == "smooth") {
        filter = FileFilter::SMOOTH;
    } else if (name == "gradient") {
        filter = FileFilter::GRADIENT;
    } else {
        return false;
    }
    return true;
}

// Nine whole numbers separated by blanks, each kept in 16 bits as the engine keeps them.
bool parse_kernel(std::string_view text, filters::Kernel& kernel, std::string& error) {
    // Extraction with >> skips runs of blanks, tabs and line ends, so extra spacing between the
    // numbers does no harm and an empty text gives no words.
    std::istringstream words{std::string(text)};
    std::vector<std::string> taken;
    for (std::string word; words >> word;) taken.push_back(word);
    if (taken.size() != kernel.coefficients.size()) {
        error = "--kernel takes nine whole numbers in one argument, not \"" + std::string(text) + "\"";
        return false;
    }
    for (size_t i = 0; i < taken.size(); ++i) {
        long long value = 0;
        // The limits are those of int16_t, so the cast below cannot change a value: 40000 would
        // otherwise become -25536. When a later word is refused, the coefficients before it have
        // already been replaced.
        if (!parse_whole_number(taken[i], INT16_MIN, INT16_MAX, value)) {
            error = "--kernel takes whole numbers from -32768 to 32767, not " + taken[i];
            return false;
        }
        kernel.coefficients[i] = static_cast<int16_t>(value);
    }
    return true;
}

}  // namespace

bool parse_filter_arguments(std::span<const std::string_view> args, FilterRequest& request, bool& help,
                            std::string& error) {
    help = false;
    std::vector<std::string_view> positional;
    bool kernel_given = false;
    SceneArguments scene;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Help ends the parsing at once, so a missing filter or file does not matter, but an
            // error in an earlier word is still reported instead.
            help = true;
            return true;
        }
        bool scene_option = false;
        if (!take_scene_option(args, i, scene, scene_option, error)) return false;
        if (scene_option) continue;
        if (arg == "--band") {
            long long band = 0;
            // The end of the words is tested first, so args[i + 1] is read only when it exists.
            if (i + 1 == args.size() || !parse_whole_number(args[i + 1], 1, 65535, band)) {
                error = "--band counts from 1";
                return false;
            }
            request.band = static_cast<int>(band);
            ++i;
        } else if (arg == "--kernel") {
            if (i + 1 == args.size()) {
                error = "--kernel needs a value";
                return false;
            }
            if (!parse_kernel(args[++i], request.kernel, error)) return false;
            kernel_given = true;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            // Only words of two or more characters reach this, so a lone "-" is a positional word.
            // A negative number that no option has taken as its value is refused here too.
            error = "no option " + std::string(arg);
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.empty()) {
        error = "which filter: 3x3, median, texture, smooth or gradient?";
        return false;
    }
    // Checked before the number of files, so that a misspelt filter is named even when the files
    // are missing as well.
    if (!parse_filter_name(positional[0], request.filter)) {
        error = "no filter " + std::string(positional[0]) + " (3x3, median, texture, smooth or gradient)";
        return false;
    }
    if (positional.size() != 3) {
        error = "the filter takes an input and an output file";
        return false;
    }
    // Has to wait until the loop is over, because --kernel may come before the filter's name.
    if (kernel_given && request.filter != FileFilter::KERNEL_3X3) {
        error = "--kernel belongs to the 3x3 filter";
        return false;
    }
    request.scaling = scene.scaling;
    request.threads = scene.threads;
    request.in = std::string(positional[1]);
    request.out = std::string(positional[2]);
    // The divisor and offset depend on the coefficients, so they are derived once no option can
    // change these any more; a request without --kernel gets them for the kernel it came with.
    filters::derive_divisor_and_offset(request.kernel);
    return true;
}

}  // namespace hosttools
