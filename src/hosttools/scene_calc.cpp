/*
 * Combines two bands pixel by pixel into a new scene, or hands two workbench images to the image
 * calculator. The dispatcher looks at the first input and at whether a second was named. The scene
 * path opens both bands, compares their sizes, creates the output and then lets run_blocks drive
 * the read, compute and write steps, which share the two bands and the output by reference. Errors
 * come back as one line of text in message.
 */
#include "hosttools/scene_calc.h"

#include "hosttools/gdal_session.h"
#include "hosttools/image_calc.h"
#include "hosttools/scene_band.h"
#include "hosttools/scene_input.h"
#include "hosttools/scene_output.h"
#include "hosttools/scene_pipeline.h"

namespace hosttools {

bool run_scene_calc(const CalcRequest& request, ProgressBar& progress, std::string& message) {
    if (!scene_output_name(request.out, message)) return false;
    // Two bands of one file come through two handles, one for each band.
    const std::string& second_path = request.second.empty() ? request.first : request.second;
    // Declared before the steps that capture them, so both bands and the output outlive the run of
    // the blocks.
    SceneBand first;
    SceneBand second;
    std::string reason;
    if (!first.open(request.first, request.first_band, request.scaling_of_bands, reason)) {
        message = request.first + ": " + reason;
        return false;
    }
    if (!second.open(second_path, request.second_band, request.scaling_of_bands, reason)) {
        message = second_path + ": " + reason;
        return false;
    }
    // Everything below takes its size from the first band alone, so unequal sizes must stop here.
    // The output is not created yet, so a refused pair leaves no new file.
    if (second.pixels() != first.pixels() || second.lines() != first.lines()) {
        message = second_path + ": is " + std::to_string(second.pixels()) + " x " + std::to_string(second.lines()) +
                  " pixels, but " + request.first + " is " + std::to_string(first.pixels()) + " x " +
                  std::to_string(first.lines());
        return false;
    }
    SceneOutput output;
    // Georeferencing and the no-data value come from the first band; those of the second are not
    // passed on.
    if (!output.create(request.out, first.pixels(), first.lines(), first.georeferencing(), first.no_data(), message))
        return false;
    const auto width = static_cast<size_t>(first.pixels());
    // An output line needs only the same line of each input, so a block carries no extra lines
    // above or below.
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
                // A block holds whole lines end to end: with a width of 1000, 64 lines are 64000
                // bytes and at runs 0, 1000, ... 63000.
                for (size_t at = 0; at < block.output.size(); at += width) {
                    combine_line(request, std::span<const uint8_t>(block.inputs[0]).subspan(at, width),
                                 std::span<const uint8_t>(block.inputs[1]).subspan(at, width),
                                 std::span<uint8_t>(block.output).subspan(at, width));
                }
            },
        .write =
            [&](const SceneBlock& block, std::string& why) {
                return output.write_lines(block.first, block.end - block.first, block.output, why);
            },
        .written = [&](int lines) { progress.show(lines, first.lines()); },
    };
    // finish runs only after every block succeeded; its own failure still fails the whole job.
    if (!run_blocks(course, steps, message)) return false;
    return output.finish(message);
}

bool calc_images_or_scenes(const CalcRequest& request, ProgressBar& progress, std::string& message,
                           std::vector<std::string>& notes) {
    // Lives until this function returns, so the bands and output of run_scene_calc are gone before
    // the session ends.
    const GdalSession gdal;
    // Only the first name is tested. With no second name the job takes the scene path whatever the
    // first file is, as two bands of one file.
    if (!is_scene(request.first) && !request.second.empty()) {
        if (request.bands_given || request.scaling_of_bands.scaling != Scaling::DEFAULT) {
            message =
                request.first + ": is an image file of the workbench; --bands, --scale and --percent are for scenes";
            return false;
        }
        return run_image_calc(request, progress, message, notes);
    }
    hold_gdal_cache();
    return run_scene_calc(request, progress, message);
}

}  // namespace hosttools
