/*
 * Tries the argument at i as a scene option. A true return with taken false means it is none of
 * these and nothing was changed but taken; a false return means it was recognised but refused,
 * with the message in error. On success i rests on the option's last value, so a loop's own
 * increment reaches the next argument.
 */
#include "hosttools/scene_arguments.h"

#include "hosttools/number_arguments.h"

namespace hosttools {

namespace {

// More threads than this gain nothing on a scene and only hold more blocks.
constexpr long long MOST_THREADS = 256;

}  // namespace

bool take_scene_option(std::span<const std::string_view> args, size_t& i, SceneArguments& scene, bool& taken,
                       std::string& error) {
    const std::string_view arg = args[i];
    taken = arg == "--threads" || arg == "--scale" || arg == "--percent";
    if (!taken) return true;
    const size_t values = arg == "--threads" ? 1 : 2;
    if (args.size() - i - 1 < values) {
        error = std::string(arg) + " needs " + (values == 1 ? std::string("a value") : std::string("2 values"));
        return false;
    }
    if (arg == "--threads") {
        long long threads = 0;
        if (!parse_whole_number(args[i + 1], 1, MOST_THREADS, threads)) {
            error = "--threads takes a whole number from 1 to " + std::to_string(MOST_THREADS) + ", not " +
                    std::string(args[i + 1]);
            return false;
        }
        scene.threads = static_cast<int>(threads);
        i += 1;
        return true;
    }
    // Either option counts as the one choice, so --scale followed by --percent is refused too.
    if (scene.scaling.scaling != Scaling::DEFAULT) {
        error = "--scale and --percent choose the scaling once";
        return false;
    }
    double low = 0;
    double high = 0;
    if (!parse_double(args[i + 1], low) || !parse_double(args[i + 2], high)) {
        error =
            std::string(arg) + " takes two numbers, not " + std::string(args[i + 1]) + " " + std::string(args[i + 2]);
        return false;
    }
    // Only equal values are refused: --scale 200 100 passes with low above high.
    if (arg == "--scale" && low == high) {
        error = "--scale needs two different values";
        return false;
    }
    // Stated as a negated range so that a NaN, which fails every comparison, would be refused as
    // well.
    if (arg == "--percent" && !(low >= 0 && low < high && high <= 100)) {
        error = "--percent takes LO below HI, both from 0 to 100";
        return false;
    }
    scene.scaling = SceneScaling{arg == "--scale" ? Scaling::VALUES : Scaling::PERCENTILES, low, high};
    // Set for a scaling only; --threads leaves it alone.
    scene.given = true;
    i += 2;
    return true;
}

}  // namespace hosttools
