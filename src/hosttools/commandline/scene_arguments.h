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
