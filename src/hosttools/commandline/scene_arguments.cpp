/*
 * Holds the options that concern scenes, and checks and stores their values in a SceneArguments
 * that the caller owns. scene_option_use looks a name up and wraps take_scene_option in a
 * callback, so a tool's argument reader can treat these options like the tool's own.
 */
#include "hosttools/commandline/scene_arguments.h"

#include "hosttools/commandline/number_arguments.h"

namespace hosttools {

namespace {

// More threads than this gain nothing on a scene and only hold more blocks.
constexpr long long MOST_THREADS = 256;

constexpr SceneOption OPTIONS[] = {
    {SceneOptionId::THREADS, {"--threads", "", 1, "N", "scenes: compute on N threads (default one per core)"}},
    {SceneOptionId::SCALE,
     {"--scale", "", 2, "MIN MAX",
      "scenes: a band other than 8-bit scaled from MIN to MAX onto 0-255\n"
      "(1-255 when it has no-data or NaN, which become 0)"}},
    {SceneOptionId::PERCENT,
     {"--percent", "", 2, "LO HI", "scenes: ... between its LO % and HI % points (integer bands)"}},
    {SceneOptionId::CREATION_OPTION,
     {"--co", "", 1, "NAME=VALUE",
      "scenes: a creation option of OUT's format, as gdal_translate -co takes it; may be\n"
      "given again (COMPRESS=NONE writes a GeoTIFF uncompressed)"}},
};

}  // namespace

std::span<const SceneOption> scene_options() {
    return OPTIONS;
}

const SceneOption* scene_option_named(std::string_view name) {
    return find_option(OPTIONS, name, [](const SceneOption&) { return true; });
}

// Handles threads and creation options first and returns; what follows is shared by the two
// scaling options, which take two numbers each. The values must already be as many as the option's
// entry asks for, since they are indexed without a check.
bool take_scene_option(const SceneOption& option, const std::vector<std::string_view>& values, SceneArguments& scene,
                       std::string& error) {
    const std::string name(option.text.name);
    if (option.id == SceneOptionId::THREADS) {
        long long threads = 0;
        if (!parse_whole_number(values[0], 1, MOST_THREADS, threads)) {
            error = "--threads takes a whole number from 1 to " + std::to_string(MOST_THREADS) + ", not " +
                    std::string(values[0]);
            return false;
        }
        scene.threads = static_cast<int>(threads);
        return true;
    }
    if (option.id == SceneOptionId::CREATION_OPTION) {
        const std::string_view value = values[0];
        const size_t equals = value.find('=');
        // Refuses a text with no equals sign or with nothing before it. "COMPRESS=" passes, with
        // an empty value.
        if (equals == 0 || equals == std::string_view::npos) {
            error = "--co takes NAME=VALUE, not " + std::string(value);
            return false;
        }
        scene.creation_options.emplace_back(value);
        // Set for creation options and scalings, but not for threads.
        scene.given = true;
        return true;
    }
    // DEFAULT doubles as "not chosen yet", so a second scaling is refused whether it repeats the
    // first option or uses the other one.
    if (scene.scaling.scaling != Scaling::DEFAULT) {
        error = "--scale and --percent choose the scaling once";
        return false;
    }
    double low = 0;
    double high = 0;
    if (!parse_double(values[0], low) || !parse_double(values[1], high)) {
        error = name + " takes two numbers, not " + std::string(values[0]) + " " + std::string(values[1]);
        return false;
    }
    const bool scale = option.id == SceneOptionId::SCALE;
    // Only equal values are refused, as they span no range; MIN may be above MAX.
    if (scale && low == high) {
        error = "--scale needs two different values";
        return false;
    }
    // Percentages must rise: 2 98 passes, 98 2 and 50 50 do not.
    if (!scale && !(low >= 0 && low < high && high <= 100)) {
        error = "--percent takes LO below HI, both from 0 to 100";
        return false;
    }
    scene.scaling = SceneScaling{scale ? Scaling::VALUES : Scaling::PERCENTILES, low, high};
    scene.given = true;
    return true;
}

// The callback keeps a reference to scene, which must outlive it; the option it points to is in
// the constant table. An unknown name gives an empty ToolOption, so the caller can go on to its
// own options.
ToolOption scene_option_use(std::string_view name, SceneArguments& scene) {
    const SceneOption* option = scene_option_named(name);
    if (option == nullptr) return {};
    return {.text = &option->text,
            .take = [&scene, option](const std::vector<std::string_view>& values, std::string& why) {
                return take_scene_option(*option, values, scene, why);
            }};
}

}  // namespace hosttools
