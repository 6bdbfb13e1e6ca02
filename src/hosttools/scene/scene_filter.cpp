#include "hosttools/scene/scene_filter.h"

#include <algorithm>
#include <cstring>

#include "hosttools/dat/file_filter.h"
#include "hosttools/gdal/gdal_session.h"
#include "hosttools/scene/scene_band.h"
#include "hosttools/scene/scene_input.h"
#include "hosttools/scene/scene_mask.h"
#include "hosttools/scene/scene_output.h"
#include "hosttools/scene/scene_pipeline.h"
#include "hosttools/scene/scene_valid_filter.h"

namespace hosttools {

namespace {

// Filters the block's input lines with the whole course, each input line as
// wide as the block's input columns, and keeps the lines and columns the block
// is for: the course copies its first and last line and the line functions
// their first and last pixel, which is right at the scene's edges, and the
// lines and columns beyond a block's own are dropped.
void filter_block(const FilterRequest& request, SceneBlock& block) {
    const auto input_width = static_cast<size_t>(block.input_width);
    const auto width = static_cast<size_t>(block.width);
    const auto left = static_cast<std::ptrdiff_t>(block.x - block.input_x);
    const std::vector<uint8_t>& input = block.inputs[0];
    size_t read = 0;
    int line = block.input_first;
    filters::LineStreams streams{
        .read_line =
            [&](std::span<uint8_t> out) {
                std::copy_n(input.begin() + static_cast<std::ptrdiff_t>(read), input_width, out.begin());
                read += input_width;
            },
        .write_line =
            [&](std::span<const uint8_t> out) {
                if (line >= block.first && line < block.end) {
                    const auto at = static_cast<std::ptrdiff_t>(static_cast<size_t>(line - block.first) * width);
                    std::copy_n(out.begin() + left, width, block.output.begin() + at);
                }
                ++line;
            },
        .before_line = {},
        .keep_going = {},
    };
    run_filter_course(request, block.input_end - block.input_first, block.input_width, streams);
}

// The output's validity is the input's. For a block of columns the block's
// own lines and columns of it are moved to the start of block.inputs[1], line
// after line, once the filter has read it; each line moves toward the start,
// never over a line still to move.
void keep_output_validity(SceneBlock& block) {
    if (block.input_width == block.width) return;
    std::vector<uint8_t>& validity = block.inputs[1];
    const auto width = static_cast<size_t>(block.width);
    const auto input_width = static_cast<size_t>(block.input_width);
    const size_t top = static_cast<size_t>(block.first - block.input_first) * input_width;
    const auto left = static_cast<size_t>(block.x - block.input_x);
    for (size_t line = 0; line < static_cast<size_t>(block.end - block.first); ++line)
        std::memmove(validity.data() + line * width, validity.data() + top + line * input_width + left, width);
}

// The output's validity, where keep_output_validity left it.
std::span<const uint8_t> output_validity(const SceneBlock& block) {
    const std::span<const uint8_t> validity = block.inputs[1];
    if (block.input_width != block.width) return validity.first(block.output.size());
    return validity.subspan(static_cast<size_t>(block.first - block.input_first) * static_cast<size_t>(block.width),
                            block.output.size());
}

}  // namespace

HostResult run_scene_filter(const FilterRequest& request, Progress& progress, const BlockLimits& limits) {
    if (HostResult named = scene_output_name(request.out); !named.done()) return named;
    SceneBand band;
    if (HostResult opened = band.open(request.in, request.band, request.scaling); !opened.done())
        return about(request.in, std::move(opened));
    // A band that may have no-data reads its validity beside its values and
    // filters by the no-data rule; the output gets a mask of the same pixels.
    const bool with_validity = band.may_have_no_data();
    const OutputNoData no_data = filter_output_no_data(request, with_validity, band.no_data());
    SceneOutput output;
    output.take_creation_options(request.creation_options);
    if (HostResult created =
            output.create(request.out, band.pixels(), band.lines(), band.georeferencing(), no_data.value, no_data.mask);
        !created.done())
        return created;
    describe_filter_units(output.dataset(), request, band.byte_units());
    // Which step failed, for the outcome: the read of a block or its write.
    formats::FileOutcome failed = formats::FileOutcome::READ_FAILED;
    const bool gradient = request.filter == FileFilter::GRADIENT;
    const BlockCourse course{
        .lines = band.lines(),
        .pixels = band.pixels(),
        .inputs = with_validity ? 2 : 1,
        .above = gradient ? 0 : 1,
        .below = 1,
        // The gradient takes each pixel's right-hand neighbour, the 3 x 3 filters both.
        .left = gradient ? 0 : 1,
        .right = 1,
        .columns = takes_column_blocks(output.dataset()),
        .threads = computing_threads(request.threads),
        .limits = limits,
    };
    const BlockSteps steps{
        .read =
            [&](SceneBlock& block, std::string& why) {
                const std::span<uint8_t> validity =
                    with_validity ? std::span<uint8_t>(block.inputs[1]) : std::span<uint8_t>();
                if (band.read_lines(block.input_window(), block.inputs[0], validity, why)) return true;
                why = request.in + ": " + why;
                failed = formats::FileOutcome::READ_FAILED;
                return false;
            },
        .compute =
            [&](SceneBlock& block) {
                if (with_validity) {
                    filter_block_valid(request, band.lines(), block);
                    keep_output_validity(block);
                } else {
                    filter_block(request, block);
                }
            },
        .write =
            [&](const SceneBlock& block, std::string& why) {
                // The output's validity is the input's, pixel for pixel.
                const std::span<const uint8_t> validity =
                    with_validity ? output_validity(block) : std::span<const uint8_t>();
                if (output.write_lines(block.first, block.end - block.first, block.x, block.width, block.output,
                                       validity, why))
                    return true;
                failed = formats::FileOutcome::WRITE_FAILED;
                return false;
            },
        .written = [&](int lines) { progress.show(lines, band.lines()); },
    };
    if (std::string reason; !run_blocks(course, steps, reason)) return host_failure(failed, reason);
    return output.finish();
}

HostResult filter_image_or_scene(const FilterRequest& request, Progress& progress, std::vector<std::string>& notes) {
    const GdalSession gdal;
    if (!is_scene(request.in)) {
        if (request.band != 1 || request.scaling.scaling != Scaling::DEFAULT) {
            return host_failure(
                formats::FileOutcome::FORMAT_REFUSED,
                request.in + ": is an image file of the workbench; --band, --scale and --percent are for scenes");
        }
        if (HostResult named = image_output_name(request.out); !named.done()) return named;
        return run_file_filter(request, progress, notes);
    }
    hold_gdal_cache();
    return run_scene_filter(request, progress);
}

}  // namespace hosttools
