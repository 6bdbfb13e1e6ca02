// The options sparn-filter and sparn-calc share for scenes: --threads N, the
// scaling options of sparn-convert import, --scale MIN MAX and --percent LO HI,
// and --co NAME=VALUE, a creation option of the output's format.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hosttools/commandline/scene_scaling.h"
#include "hosttools/commandline/tool_arguments.h"

namespace hosttools {

struct SceneArguments {
    SceneScaling scaling;
    int threads = 0;
    std::vector<std::string> creation_options;  // NAME=VALUE, in the order given
    bool given = false;                         // any of the options that only scenes take
};

enum class SceneOptionId { THREADS, SCALE, PERCENT, CREATION_OPTION };

struct SceneOption {
    SceneOptionId id;
    OptionText text;
};

// The paragraph of both tools' help on how a scene's output is written and
// how much memory a scene takes.
inline constexpr char SCENE_OUTPUT_HELP[] =
    "\nscene outputs and memory:\n"
    "  OUT is written whole or not at all, with every file of its format; a GeoTIFF is\n"
    "  tiled (256 x 256) and compressed with ZSTD and a predictor (--co COMPRESS=NONE or\n"
    "  --co COMPRESS=DEFLATE change that). A scene takes about 200 MiB of memory whatever\n"
    "  its size and shape: its blocks take 64 MiB at most (lines of over 32,768 pixels are\n"
    "  cut into blocks of columns, whole tiles of OUT) and GDAL's cache 48 MiB, and a\n"
    "  compressed input one of its blocks more. An OUT in strips or in another format than\n"
    "  GeoTIFF takes whole lines: over half a million pixels they run on fewer threads,\n"
    "  one line at a time past 9 million.\n";

// The table of these options, for the tools' usage and help.
std::span<const SceneOption> scene_options();
const SceneOption* scene_option_named(std::string_view name);

// Takes the values of one of these options; false with a one-line error for bad values.
bool take_scene_option(const SceneOption& option, const std::vector<std::string_view>& values, SceneArguments& scene,
                       std::string& error);

// The argument loop's use of the option of this name, its values taken into
// scene; one without text when it is none of these.
ToolOption scene_option_use(std::string_view name, SceneArguments& scene);

}  // namespace hosttools
