#include "hosttools/scene/scene_calc.h"

#include "hosttools/gdal/gdal_session.h"
#include "hosttools/dat/image_calc.h"
#include "hosttools/scene/scene_band.h"
#include "hosttools/scene/scene_input.h"
#include "hosttools/scene/scene_output.h"
#include "hosttools/scene/scene_pipeline.h"

namespace hosttools {

HostResult run_scene_calc(const CalcRequest& request, ProgressBar& progress) {
    using formats::FileOutcome;
    if (HostResult named = scene_output_name(request.out); !named.done()) return named;
    // Two bands of one file come through two handles, one for each band.
    const std::string& second_path = request.second.empty() ? request.first : request.second;
    SceneBand first;
    SceneBand second;
    if (HostResult opened = first.open(request.first, request.first_band, request.scaling_of_bands); !opened.done())
        return about(request.first, std::move(opened));
    if (HostResult opened = second.open(second_path, request.second_band, request.scaling_of_bands); !opened.done())
        return about(second_path, std::move(opened));
    if (second.pixels() != first.pixels() || second.lines() != first.lines()) {
        return host_failure(FileOutcome::FORMAT_REFUSED, second_path + ": is " + std::to_string(second.pixels()) +
                                                             " x " + std::to_string(second.lines()) + " pixels, but " +
                                                             request.first + " is " + std::to_string(first.pixels()) +
                                                             " x " + std::to_string(first.lines()));
    }
    SceneOutput output;
    if (HostResult created =
            output.create(request.out, first.pixels(), first.lines(), first.georeferencing(), first.no_data());
        !created.done())
        return created;
    // Which step failed, for the outcome: the read of a block or its write.
    FileOutcome failed = FileOutcome::READ_FAILED;
    const auto width = static_cast<size_t>(first.pixels());
    const BlockCourse course{
        .lines = first.lines(),
        .pixels = first.pixels(),
        .inputs = 2,
        .above = 0,
        .below = 0,
        .threads = computing_threads(request.threads),
    };
    const BlockSteps steps{
        .read =
            [&](SceneBlock& block, std::string& why) {
                const int count = block.input_end - block.input_first;
                if (!first.read_lines(block.input_first, count, block.inputs[0], why)) {
                    why = request.first + ": " + why;
                    return false;
                }
                if (!second.read_lines(block.input_first, count, block.inputs[1], why)) {
                    why = second_path + ": " + why;
                    return false;
                }
                return true;
            },
        .compute =
            [&](SceneBlock& block) {
                for (size_t at = 0; at < block.output.size(); at += width) {
                    combine_line(request, std::span<const uint8_t>(block.inputs[0]).subspan(at, width),
                                 std::span<const uint8_t>(block.inputs[1]).subspan(at, width),
                                 std::span<uint8_t>(block.output).subspan(at, width));
                }
            },
        .write =
            [&](const SceneBlock& block, std::string& why) {
                if (output.write_lines(block.first, block.end - block.first, block.output, why)) return true;
                failed = FileOutcome::WRITE_FAILED;
                return false;
            },
        .written = [&](int lines) { progress.show(lines, first.lines()); },
    };
    if (std::string reason; !run_blocks(course, steps, reason)) return host_failure(failed, reason);
    return output.finish();
}

HostResult calc_images_or_scenes(const CalcRequest& request, ProgressBar& progress, std::vector<std::string>& notes) {
    const GdalSession gdal;
    if (!is_scene(request.first) && !request.second.empty()) {
        if (request.bands_given || request.scaling_of_bands.scaling != Scaling::DEFAULT) {
            return host_failure(
                formats::FileOutcome::FORMAT_REFUSED,
                request.first + ": is an image file of the workbench; --bands, --scale and --percent are for scenes");
        }
        return run_image_calc(request, progress, notes);
    }
    hold_gdal_cache();
    return run_scene_calc(request, progress);
}

}  // namespace hosttools
