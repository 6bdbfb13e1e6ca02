#include "hosttools/scene/scene_calc.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engines/valid_combinations.h"
#include "hosttools/commandline/calc_arguments.h"
#include "hosttools/dat/image_calc.h"
#include "hosttools/gdal/gdal_session.h"
#include "hosttools/scene/scene_band.h"
#include "hosttools/scene/scene_input.h"
#include "hosttools/scene/scene_output.h"
#include "hosttools/scene/scene_pipeline.h"

namespace hosttools {

namespace {

// How the two bands are combined: their bytes as the workbench combines them,
// the same with the validity of each pixel beside them, or their real values
// mapped onto bytes after the operation.
enum class CalcCourse { BYTES, BYTES_WITH_VALIDITY, REAL_VALUES };

bool on_real_values(CalcOperation operation) {
    return operation == CalcOperation::NDVI || operation == CalcOperation::RATIO;
}

// A stretch of each band by its own percentiles makes bytes that mean different
// things in FIRST and SECOND; NDVI and ratio take the real values and need no
// scaling at all. One line says what to give instead.
HostResult check_scaling(const CalcRequest& request) {
    const std::string operation = operation_name(request.operation);
    const Scaling scaling = request.scaling_of_bands.scaling;
    if (on_real_values(request.operation) && scaling != Scaling::DEFAULT) {
        return host_failure(formats::FileOutcome::FORMAT_REFUSED,
                            operation +
                                " computes on the bands' real values (their scale and offset applied) and takes no "
                                "--scale or --percent");
    }
    if (scaling == Scaling::PERCENTILES) {
        return host_failure(formats::FileOutcome::FORMAT_REFUSED,
                            "--percent stretches each band by its own percentiles, whose bytes " + operation +
                                " cannot combine; give one scaling for both bands with --scale MIN MAX");
    }
    return host_done();
}

std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string file_name(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The bands' real values of a window, combined and mapped onto bytes, with
// their validity. On the reading thread alone; what it holds is bounded by
// the window.
class RealValueLines {
public:
    RealValueLines(const CalcRequest& request, SceneBand& first, SceneBand& second)
        : request_(request), first_(first), second_(second) {}

    bool read(const SceneWindow& window, std::span<uint8_t> out, std::span<uint8_t> valid_out, std::string& reason,
              std::string& failed_input) {
        const size_t n = out.size();
        first_values_.resize(n);
        first_valid_.resize(n);
        second_valid_.resize(n);
        if (!first_.read_values(window, first_values_, first_valid_, reason)) {
            failed_input = request_.first;
            return false;
        }
        failed_input = request_.second.empty() ? request_.first : request_.second;
        if (request_.operation == CalcOperation::MASK) {
            // The mask keeps SECOND's bytes; FIRST's real values choose them.
            second_bytes_.resize(n);
            if (!second_.read_lines(window, second_bytes_, second_valid_, reason)) return false;
            multi::mask_values_line(first_values_, second_bytes_, request_.range_low, request_.range_high, first_valid_,
                                    second_valid_, out, valid_out);
            return true;
        }
        second_values_.resize(n);
        if (!second_.read_values(window, second_values_, second_valid_, reason)) return false;
        if (request_.operation == CalcOperation::RATIO) {
            multi::ratio_values_line(first_values_, second_values_, request_.scaling, first_valid_, second_valid_, out,
                                     valid_out);
        } else {
            multi::ndvi_values_line(first_values_, second_values_, first_valid_, second_valid_, out, valid_out);
        }
        return true;
    }

private:
    const CalcRequest& request_;
    SceneBand& first_;
    SceneBand& second_;
    std::vector<double> first_values_;
    std::vector<double> second_values_;
    std::vector<uint8_t> second_bytes_;
    std::vector<uint8_t> first_valid_;
    std::vector<uint8_t> second_valid_;
};

CalcCourse course_of(const CalcRequest& request, const SceneBand& first, const SceneBand& second) {
    // The mask's range is in FIRST's real values: its bytes serve only for a
    // plain 8-bit band and a range of bytes, and no scaling given.
    const bool real =
        (on_real_values(request.operation) && (first.has_real_values() || second.has_real_values())) ||
        (request.operation == CalcOperation::MASK &&
         (first.has_real_values() || !request.range_in_bytes || request.scaling_of_bands.scaling != Scaling::DEFAULT));
    if (real) return CalcCourse::REAL_VALUES;
    if (first.may_have_no_data() || second.may_have_no_data()) return CalcCourse::BYTES_WITH_VALIDITY;
    return CalcCourse::BYTES;
}

}  // namespace

HostResult run_scene_calc(const CalcRequest& request, Progress& progress, std::vector<std::string>& notes,
                          const BlockLimits& limits) {
    using formats::FileOutcome;
    if (HostResult named = scene_output_name(request.out); !named.done()) return named;
    if (HostResult scaling = check_scaling(request); !scaling.done()) return scaling;
    // Two bands of one file come through two handles, one for each band.
    const std::string& second_path = request.second.empty() ? request.first : request.second;
    SceneBand first;
    SceneBand second;
    SceneScaling scaling = request.scaling_of_bands;
    scaling.for_two_bands = true;
    const bool first_values = on_real_values(request.operation) || request.operation == CalcOperation::MASK;
    if (HostResult opened = first.open(request.first, request.first_band, scaling, first_values); !opened.done())
        return about(request.first, std::move(opened));
    if (HostResult opened = second.open(second_path, request.second_band, scaling, on_real_values(request.operation));
        !opened.done())
        return about(second_path, std::move(opened));
    if (second.pixels() != first.pixels() || second.lines() != first.lines()) {
        return host_failure(FileOutcome::FORMAT_REFUSED, second_path + ": is " + std::to_string(second.pixels()) +
                                                             " x " + std::to_string(second.lines()) + " pixels, but " +
                                                             request.first + " is " + std::to_string(first.pixels()) +
                                                             " x " + std::to_string(first.lines()));
    }
    if (!request.second.empty() && !(first.georeferencing() == second.georeferencing())) {
        notes.push_back(file_name(second_path) + " lies elsewhere than " + file_name(request.first) +
                        " (their georeferencing differs); " + file_name(request.out) + " keeps that of " +
                        file_name(request.first));
    }
    if (request.scaling_of_bands.scaling == Scaling::VALUES) {
        notes.push_back(operation_name(request.operation) + " takes " +
                        (request.operation == CalcOperation::MASK ? "SECOND's bytes" : "the bytes of both bands") +
                        " scaled by one line from " + number_text(request.scaling_of_bands.low) + " to " +
                        number_text(request.scaling_of_bands.high) + " (--scale)");
    }
    const CalcCourse calc_course = course_of(request, first, second);
    // No-data is never a value of the result: a band that may have no-data
    // gives the output a mask band, and the inputs' NoData values stay theirs.
    const bool with_validity = calc_course != CalcCourse::BYTES;
    SceneOutput output;
    output.take_creation_options(request.creation_options);
    if (HostResult created = output.create(request.out, first.pixels(), first.lines(), first.georeferencing(),
                                           std::nullopt, with_validity);
        !created.done())
        return created;
    // Which step failed, for the outcome: the read of a block or its write.
    FileOutcome failed = FileOutcome::READ_FAILED;
    // Bytes: the two bands, then with validity their two validity planes, the
    // first of which takes the result's. Real values: the result and its
    // validity, made while reading.
    const int planes = calc_course == CalcCourse::BYTES_WITH_VALIDITY ? 4 : 2;
    const BlockCourse course{
        .lines = first.lines(),
        .pixels = first.pixels(),
        .inputs = planes,
        .above = 0,
        .below = 0,
        .left = 0,
        .right = 0,
        .columns = takes_column_blocks(output.dataset()),
        .threads = computing_threads(request.threads),
        .limits = limits,
    };
    RealValueLines real_values(request, first, second);
    const auto result_validity = [&](const SceneBlock& block) -> std::span<const uint8_t> {
        switch (calc_course) {
            case CalcCourse::BYTES_WITH_VALIDITY:
                return block.inputs[2];
            case CalcCourse::REAL_VALUES:
                return block.inputs[1];
            case CalcCourse::BYTES:
                break;
        }
        return {};
    };
    const BlockSteps steps{
        .read =
            [&](SceneBlock& block, std::string& why) {
                const SceneWindow window = block.input_window();
                if (calc_course == CalcCourse::REAL_VALUES) {
                    std::string input;
                    if (real_values.read(window, block.inputs[0], block.inputs[1], why, input)) return true;
                    why = input + ": " + why;
                    return false;
                }
                const bool valid = calc_course == CalcCourse::BYTES_WITH_VALIDITY;
                if (!first.read_lines(window, block.inputs[0],
                                      valid ? std::span<uint8_t>(block.inputs[2]) : std::span<uint8_t>(), why)) {
                    why = request.first + ": " + why;
                    return false;
                }
                if (!second.read_lines(window, block.inputs[1],
                                       valid ? std::span<uint8_t>(block.inputs[3]) : std::span<uint8_t>(), why)) {
                    why = second_path + ": " + why;
                    return false;
                }
                return true;
            },
        .compute =
            [&](SceneBlock& block) {
                if (calc_course == CalcCourse::REAL_VALUES) {
                    std::copy(block.inputs[0].begin(), block.inputs[0].end(), block.output.begin());
                    return;
                }
                // Neither operation looks beyond its pixel: the block's lines are as wide as its input's.
                const auto width = static_cast<size_t>(block.width);
                for (size_t at = 0; at < block.output.size(); at += width) {
                    const auto line = [&](size_t plane) {
                        return std::span<const uint8_t>(block.inputs[plane]).subspan(at, width);
                    };
                    const std::span<uint8_t> out = std::span<uint8_t>(block.output).subspan(at, width);
                    if (calc_course == CalcCourse::BYTES) {
                        combine_line(request, line(0), line(1), out);
                        continue;
                    }
                    // The result's validity goes over the first band's, which it no longer needs.
                    const std::span<uint8_t> valid_out = std::span<uint8_t>(block.inputs[2]).subspan(at, width);
                    combine_line_valid(request, line(0), line(1), line(2), line(3), out, valid_out);
                }
            },
        .write =
            [&](const SceneBlock& block, std::string& why) {
                if (output.write_lines(block.first, block.end - block.first, block.x, block.width, block.output,
                                       result_validity(block), why))
                    return true;
                failed = FileOutcome::WRITE_FAILED;
                return false;
            },
        .written = [&](int lines) { progress.show(lines, first.lines()); },
    };
    if (std::string reason; !run_blocks(course, steps, reason)) return host_failure(failed, reason);
    return output.finish();
}

HostResult calc_images_or_scenes(const CalcRequest& request, Progress& progress, std::vector<std::string>& notes) {
    const GdalSession gdal;
    if (!is_scene(request.first) && !request.second.empty()) {
        if (request.bands_given || request.scaling_of_bands.scaling != Scaling::DEFAULT) {
            return host_failure(
                formats::FileOutcome::FORMAT_REFUSED,
                request.first + ": is an image file of the workbench; --bands, --scale and --percent are for scenes");
        }
        if (!request.range_in_bytes) {
            return host_failure(formats::FileOutcome::FORMAT_REFUSED,
                                request.first +
                                    ": is an image file of the workbench; --range takes two pixel values from 0 to "
                                    "255 for it, not " +
                                    number_text(request.range_low) + " " + number_text(request.range_high));
        }
        if (HostResult named = image_output_name(request.out); !named.done()) return named;
        return run_image_calc(request, progress, notes);
    }
    hold_gdal_cache();
    return run_scene_calc(request, progress, notes);
}

}  // namespace hosttools
