// The options sparn-filter and sparn-calc share for scenes: --threads N and
// the scaling options of sparn-convert import, --scale MIN MAX and --percent LO HI.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "hosttools/scene_scaling.h"

namespace hosttools {

struct SceneArguments {
    SceneScaling scaling;
    int threads = 0;
    bool given = false;  // any of the options that only scenes take
};

// When args[i] is one of these options, takes it and its values (i is left on
// the last one) and sets taken; false with a one-line error for bad values.
bool take_scene_option(std::span<const std::string_view> args, size_t& i, SceneArguments& scene, bool& taken,
                       std::string& error);

}  // namespace hosttools
