/*
 * Parses the import and export command lines into ConvertArguments and makes the usage and help
 * from the same table of options. The first word chooses the command, and the rest goes through
 * the shared argument loop with a lookup limited to that command's options. As the command is
 * known from the start, values are checked and stored as soon as an option is met. Rules that
 * involve several options or the file names are checked after the loop, when the order of the
 * words no longer matters.
 */
#include "hosttools/commandline/convert_arguments.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "hosttools/commandline/tool_arguments.h"

namespace hosttools {

namespace {

enum class OptionId {
    BAND,
    SCALE,
    PERCENT,
    WINDOW,
    SAMPLE,
    FIT,
    LUT,
    PALETTE,
    LIKE,
    LIKE_OFFSET,
    LIKE_SAMPLE,
    NO_DATA
};

// Every option: the usage text and the help are made from this table.
struct OptionEntry {
    OptionId id;
    // Limits where the option is found. "--band 4" after export is not looked up among the import
    // options and ends as "export has no option --band".
    ConvertCommand command;
    OptionText text;
};

constexpr OptionEntry OPTIONS[] = {
    {OptionId::BAND, ConvertCommand::IMPORT, {"--band", "-b", 1, "N", "the band to take, from 1 (default 1)"}},
    {OptionId::SCALE,
     ConvertCommand::IMPORT,
     {"--scale", "", 2, "MIN MAX", "scale linearly from MIN (0) to MAX (255), values outside clipped"}},
    {OptionId::PERCENT,
     ConvertCommand::IMPORT,
     {"--percent", "", 2, "LO HI",
      "scale between the LO % and HI % points of the values (default 2 98; 8-bit bands and\n"
      "bands of codes within 0-255, such as class maps, are copied)"}},
    {OptionId::WINDOW,
     ConvertCommand::IMPORT,
     {"--window", "", 4, "X Y W H", "take W x H pixels from pixel X, line Y (from 0, as gdal_translate -srcwin)"}},
    {OptionId::SAMPLE,
     ConvertCommand::IMPORT,
     {"--sample", "", 1, "S",
      "take the centre pixel of every S x S block (as gdal_translate -outsize with nearest neighbour,\n"
      "when W and H are multiples of S)"}},
    {OptionId::FIT,
     ConvertCommand::IMPORT,
     {"--fit", "", 0, "", "take the smallest sample that fits the 512 x 256 pixels the workbench holds"}},
    {OptionId::LUT, ConvertCommand::EXPORT, {"--lut", "", 1, "FILE", "show the grey values through this LUT file"}},
    {OptionId::PALETTE,
     ConvertCommand::EXPORT,
     {"--palette", "", 1, "FILE", "and through this palette file (20 bytes, or 1,024 for 256 colours)"}},
    {OptionId::LIKE,
     ConvertCommand::EXPORT,
     {"--like", "", 1, "IMAGE.DAT",
      "the place (geotransform, CRS) of IMAGE.DAT's sidecar, for an image of its size saved without one"}},
    {OptionId::LIKE_OFFSET,
     ConvertCommand::EXPORT,
     {"--like-offset", "", 2, "X Y",
      "the image is a part of IMAGE.DAT from its pixel X, line Y (from 0); its size may then differ"}},
    {OptionId::LIKE_SAMPLE,
     ConvertCommand::EXPORT,
     {"--like-sample", "", 2, "P L",
      "the image took every P-th pixel and L-th line of IMAGE.DAT (the workbench's pixel and line sample)"}},
    {OptionId::NO_DATA,
     ConvertCommand::EXPORT,
     {"--nodata", "", 1, "V",
      "mark pixel value V (0-255) as no-data (255 for the workbench's NDVI of imported bands)"}},
};

// Puts the command's own options first and the common ones after them, in table order, so the
// order of OPTIONS is the order the user sees.
std::vector<std::string> usage_parts(ConvertCommand command) {
    std::vector<std::string> parts;
    for (const OptionEntry& option : OPTIONS) {
        if (option.command == command) parts.push_back(option_usage(option.text));
    }
    for (const OptionText& option : common_options()) parts.push_back(option_usage(option));
    return parts;
}

// Takes a word that is a whole number from end to end. The copy is needed because strtoll wants a
// terminated string, which a view does not promise. "12x" fails because the end pointer stops at
// the x, and an empty word fails by its own test, as strtoll would give 0 for it. The value is
// written even on failure, so callers look at the result first.
bool parse_integer(std::string_view text, long long& value) {
    const std::string copy(text);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    value = std::strtoll(copy.c_str(), &end, 10);
    return !copy.empty() && *end == '\0' && errno != ERANGE;
}

bool parse_number(std::string_view text, double& value) {
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    value = std::strtod(copy.c_str(), &end);
    // strtod also reads "inf" and "nan"; the last test refuses them, so the range checks in the
    // callers deal with finite numbers alone.
    return !copy.empty() && *end == '\0' && errno != ERANGE && std::isfinite(value);
}

// Writes text i to number i, so the span must be at least as long as the list of texts. The
// callers keep to this by matching its length to the count in OPTIONS: 1, 2 or 4.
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

// Reads exactly two values and names both in the error, whichever of them was wrong. The first may
// already be stored when the second fails.
bool numbers(std::string_view option, const std::vector<std::string_view>& texts, double& first, double& second,
             std::string& error) {
    if (!parse_number(texts[0], first) || !parse_number(texts[1], second)) {
        error = std::string(option) + " takes two numbers, not " + std::string(texts[0]) + " " + std::string(texts[1]);
        return false;
    }
    return true;
}

// Checks and stores one import option. It is called once per option, so whether a scaling was
// already chosen is kept by parse_import and passed in by reference.
bool take_import_option(const OptionEntry& option, const std::vector<std::string_view>& taken, ImportRequest& request,
                        bool& scaling_given, std::string& error) {
    const std::string_view arg = option.text.name;
    switch (option.id) {
        case OptionId::BAND: {
            long long band = 0;
            // A span of length one lets the single number go through the same reader as the lists.
            if (!integers(arg, taken, std::span(&band, 1), error)) return false;
            if (band < 1 || band > 65535) {
                error = "--band counts from 1, not " + std::string(taken[0]);
                return false;
            }
            request.band = static_cast<int>(band);
            return true;
        }
        case OptionId::SCALE:
        case OptionId::PERCENT:
            // Both options write to low and high, so a second one would overwrite the first
            // unnoticed. This also refuses the same option given twice, such as "--scale 0 100
            // --scale 0 200".
            if (scaling_given) {
                error = "--scale and --percent choose the scaling once";
                return false;
            }
            scaling_given = true;
            if (!numbers(arg, taken, request.low, request.high, error)) return false;
            if (option.id == OptionId::SCALE) {
                request.scaling = Scaling::VALUES;
                // Equal ends would leave a linear scale without width. MIN above MAX passes, so
                // "--scale 255 0" is accepted.
                if (request.low == request.high) {
                    error = "--scale needs two different values";
                    return false;
                }
            } else {
                request.scaling = Scaling::PERCENTILES;
                // Percentages have to rise, unlike the values of --scale: "2 98" and "0 100" pass,
                // while "98 2" and "50 50" are refused.
                if (!(request.low >= 0 && request.low < request.high && request.high <= 100)) {
                    error = "--percent takes LO below HI, both from 0 to 100";
                    return false;
                }
            }
            return true;
        case OptionId::WINDOW: {
            std::array<long long, 4> w{};
            if (!integers(arg, taken, w, error)) return false;
            // The order is X, Y, W, H: a start may be 0 but a size may not. "0 0 512 256" passes
            // and "0 0 0 256" is refused. Whether the window lies inside the raster is not decided
            // here, as the source has not been opened.
            if (w[0] < 0 || w[1] < 0 || w[2] < 1 || w[3] < 1) {
                error = "--window takes X Y from 0 and W H from 1";
                return false;
            }
            request.window = RasterWindow{true, w[0], w[1], w[2], w[3]};
            return true;
        }
        case OptionId::SAMPLE:
            // The number goes straight into the request, and the test below then refuses 0 and
            // negative values.
            if (!integers(arg, taken, std::span(&request.sample, 1), error)) return false;
            if (request.sample < 1) {
                error = "--sample takes the centre of every S x S block, S from 1";
                return false;
            }
            return true;
        case OptionId::FIT:
            request.fit = true;
            return true;
        // The lookup for import does not return these ids. They are listed instead of a default
        // label so that a compiler can point out an id added later and not handled here.
        case OptionId::LUT:
        case OptionId::PALETTE:
        case OptionId::LIKE:
        case OptionId::LIKE_OFFSET:
        case OptionId::LIKE_SAMPLE:
        case OptionId::NO_DATA:
            break;
    }
    return true;
}

// The options of one command, for the argument loop.
ArgumentLoop command_loop(
    ConvertCommand command, std::string_view unknown,
    std::function<bool(const OptionEntry&, const std::vector<std::string_view>&, std::string&)> take) {
    // The loop is used after this function has returned, so its lambdas hold command and take by
    // copy. The option pointers leads into the constant table and stay valid. What take itself
    // refers to belongs to the caller, so the loop must not outlive parse_import or parse_export.
    return ArgumentLoop{
        .find = [command, take](std::string_view name) -> ToolOption {
            const OptionEntry* option =
                find_option(OPTIONS, name, [command](const OptionEntry& entry) { return entry.command == command; });
            // An option without text tells the argument loop that the name is unknown to this
            // command.
            if (option == nullptr) return {};
            return {.text = &option->text,
                    .take = [option, take](const std::vector<std::string_view>& values, std::string& why) {
                        return take(*option, values, why);
                    }};
        },
        .unknown = unknown,
    };
}

// Reads the words after "import". The two flags live here because they describe the whole line,
// while the callback sees one option at a time.
bool parse_import(std::span<const std::string_view> args, ArgumentsRead& read, ImportRequest& request,
                  std::string& error) {
    bool scaling_given = false;
    bool sample_given = false;
    const ArgumentLoop loop =
        command_loop(ConvertCommand::IMPORT, "import has no option",
                     [&](const OptionEntry& option, const std::vector<std::string_view>& taken, std::string& why) {
                         // Remembers that --sample was given at all, whatever its value. --fit may
                         // come before or after it, so the conflict is judged after the loop.
                         sample_given = sample_given || option.id == OptionId::SAMPLE;
                         return take_import_option(option, taken, request, scaling_given, why);
                     });
    if (!read_arguments(args, loop, read, error)) return false;
    // "import --help" is accepted without SOURCE and NAME, which is why this comes before the
    // checks below.
    if (read.command != ToolCommand::RUN) return true;
    if (request.fit && sample_given) {
        error = "--fit chooses the sample itself; give --sample or --fit";
        return false;
    }
    if (read.positional.size() != 2) {
        error = "import needs SOURCE and NAME";
        return false;
    }
    request.source = std::string(read.positional[0]);
    request.name = std::string(read.positional[1]);
    return true;
}

// --like-offset X Y (from 0) and --like-sample P L (from 1).
bool take_like_part(OptionId id, const std::vector<std::string_view>& taken, ExportRequest& request,
                    std::string& error) {
    const std::string_view name = id == OptionId::LIKE_OFFSET ? "--like-offset" : "--like-sample";
    std::array<long long, 2> pair{};
    if (!integers(name, taken, pair, error)) return false;
    // An offset counts from 0 and a sampling step from 1. "--like-offset 0 0" is therefore
    // accepted and "--like-sample 0 2" refused.
    const long long least = id == OptionId::LIKE_OFFSET ? 0 : 1;
    // The upper limit makes sure that both numbers fit a 32-bit integer, although they are kept in
    // a wider type.
    if (pair[0] < least || pair[1] < least || pair[0] > INT32_MAX || pair[1] > INT32_MAX) {
        error = std::string(name) + (id == OptionId::LIKE_OFFSET ? " takes a pixel and a line from 0"
                                                                 : " takes a pixel and a line sample from 1");
        return false;
    }
    (id == OptionId::LIKE_OFFSET ? request.like_offset : request.like_sample) = pair;
    return true;
}

// Stores one export option. The pairs and --nodata are handled first; what remains takes a file
// name, and the last choice, the palette, has no test of its own. A new export option therefore
// needs its own branch ahead of it, or its value would end up as the palette's name.
bool take_export_option(const OptionEntry& option, const std::vector<std::string_view>& taken, ExportRequest& request,
                        std::string& error) {
    if (option.id == OptionId::LIKE_OFFSET || option.id == OptionId::LIKE_SAMPLE)
        return take_like_part(option.id, taken, request, error);
    if (option.id == OptionId::NO_DATA) {
        long long value = 0;
        // The range is tested once the text has been read as a number, so "abc", "-1" and "256"
        // all give the same error.
        if (!parse_integer(taken[0], value) || value < 0 || value > 255) {
            error = "--nodata takes a pixel value from 0 to 255, not " + std::string(taken[0]);
            return false;
        }
        request.no_data = static_cast<int>(value);
    } else {
        (option.id == OptionId::LUT    ? request.lut
         : option.id == OptionId::LIKE ? request.like
                                       : request.palette) = std::string(taken[0]);
    }
    return true;
}

// Reads the words after "export". It works like parse_import, but carries no flags from one option
// to the next, so the last of two equal options counts.
bool parse_export(std::span<const std::string_view> args, ArgumentsRead& read, ExportRequest& request,
                  std::string& error) {
    const ArgumentLoop loop =
        command_loop(ConvertCommand::EXPORT, "export has no option",
                     [&](const OptionEntry& option, const std::vector<std::string_view>& taken, std::string& why) {
                         return take_export_option(option, taken, request, why);
                     });
    if (!read_arguments(args, loop, read, error)) return false;
    if (read.command != ToolCommand::RUN) return true;
    if (read.positional.size() != 2) {
        error = "export needs NAME.DAT and OUT";
        return false;
    }
    request.image = std::string(read.positional[0]);
    request.out = std::string(read.positional[1]);
    return true;
}

}  // namespace

std::string convert_usage() {
    // The line breaks stand at the start of the following pieces, so the text usage_line returns
    // is joined without one at its end.
    return usage_line("usage: sparn-convert import SOURCE NAME", usage_parts(ConvertCommand::IMPORT), 27) +
           usage_line("\n       sparn-convert export NAME.DAT OUT", usage_parts(ConvertCommand::EXPORT), 27) +
           "\n       sparn-convert --help | --version\n";
}

std::string convert_help() {
    std::string text = convert_usage() +
                       "\nimport writes band N of SOURCE, any raster GDAL reads, as the image file NAME.DAT and\n"
                       "what it cannot hold (georeferencing, no-data, units, colour table, class names) into NAME.GEO\n"
                       "beside it.\n"
                       "export writes NAME.DAT in the format of OUT's extension, with what NAME.GEO keeps.\n";
    // Lists the options under their own command by going through the table twice. The common
    // options follow once, under a heading of their own, since they belong to both.
    for (const ConvertCommand command : {ConvertCommand::IMPORT, ConvertCommand::EXPORT}) {
        text += command == ConvertCommand::IMPORT ? "\nimport options:\n" : "\nexport options:\n";
        for (const OptionEntry& option : OPTIONS) {
            if (option.command != command) continue;
            text += option_help(option.text);
        }
    }
    text += "\noptions of both:\n";
    for (const OptionText& option : common_options()) text += option_help(option);
    return text;
}

bool parse_convert_arguments(std::span<const std::string_view> args, ConvertArguments& parsed, std::string& error) {
    // Starts from defaults, so nothing from an earlier parse into the same object is left over.
    parsed = ConvertArguments{};
    if (args.empty()) {
        error = "say import or export";
        return false;
    }
    // The command has to be the first word. "--band 4 import" is refused as the unknown command
    // --band.
    const std::string_view command = args[0];
    // The plain word "help" counts here alone; after import or export it would be taken as a file
    // name.
    if (command == "--help" || command == "-h" || command == "help") {
        parsed.command = ConvertCommand::HELP;
        return true;
    }
    if (command == "--version") {
        parsed.command = ConvertCommand::VERSION;
        return true;
    }
    if (command == "import" || command == "export") {
        ArgumentsRead read;
        const bool import = command == "import";
        parsed.command = import ? ConvertCommand::IMPORT : ConvertCommand::EXPORT;
        // The command word is cut off, so the positional words start with the first file name.
        if (!(import ? parse_import(args.subspan(1), read, parsed.import, error)
                     : parse_export(args.subspan(1), read, parsed.export_request, error)))
            return false;
        // --help or --version among the options replaces the command set above, so the caller sees
        // a request for text and not a half-filled import or export.
        if (read.command != ToolCommand::RUN)
            parsed.command = read.command == ToolCommand::HELP ? ConvertCommand::HELP : ConvertCommand::VERSION;
        parsed.progress = read.progress;
        return true;
    }
    error = "unknown command " + std::string(command) + "; say import or export";
    return false;
}

}  // namespace hosttools
