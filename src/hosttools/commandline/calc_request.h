// What sparn-calc is asked to do: one of the workbench's two-image operations
// on two image files of the same size, or on two bands of scenes GDAL reads
// (of two files or of one), the result a new file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engines/line_combinations.h"
#include "hosttools/commandline/progress.h"
#include "hosttools/commandline/scene_scaling.h"

namespace hosttools {

enum class CalcOperation { MASK, NDVI, RATIO, ARITH };

struct CalcRequest {
    CalcOperation operation = CalcOperation::NDVI;
    std::string first;
    std::string second;
    std::string out;
    uint8_t low = 0;  // masking: the values of the first image that keep the second
    uint8_t high = 255;
    // The same range as given: in the real values of a scene's first band, and
    // whether it is two whole numbers 0-255 (low and high), as image files take it.
    double range_low = 0;
    double range_high = 255;
    bool range_in_bytes = true;
    multi::RatioScaling scaling{};
    // The workbench's form opens with 1, 2 and 3.
    multi::Coefficients coefficients{};
    // Scenes only: the band of each input (second empty when both bands are the
    // first file's), the scaling of bands that are not 8-bit, and the computing
    // threads (0: one per core).
    int first_band = 1;
    int second_band = 1;
    bool bands_given = false;
    SceneScaling scaling_of_bands{};
    int threads = 0;
    // Scenes: creation options of OUT's format (--co NAME=VALUE).
    std::vector<std::string> creation_options;
    // A bar on a terminal, or GDAL's ticks on standard output (--progress).
    ProgressKind progress = ProgressKind::BAR;
};

}  // namespace hosttools
