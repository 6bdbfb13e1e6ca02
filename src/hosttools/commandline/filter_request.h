// What sparn-filter is asked to do: one of the workbench's filters from an
// image file, or a band of a scene GDAL reads, to a new file.
#pragma once

#include <string>
#include <vector>

#include "engines/line_filters.h"
#include "hosttools/commandline/progress.h"
#include "hosttools/commandline/scene_scaling.h"

namespace hosttools {

enum class FileFilter { KERNEL_3X3, MEDIAN, TEXTURE, SMOOTH, GRADIENT };

struct FilterRequest {
    FileFilter filter = FileFilter::KERNEL_3X3;
    std::string in;
    std::string out;
    // The workbench's editor opens with 1 ... 9, divisor 45.
    filters::Kernel kernel{};
    // Scenes only: the band, the scaling of a band that is not 8-bit, and the
    // computing threads (0: one per core).
    int band = 1;
    SceneScaling scaling{};
    int threads = 0;
    // Scenes: creation options of OUT's format (--co NAME=VALUE).
    std::vector<std::string> creation_options;
    // A bar on a terminal, or GDAL's ticks on standard output (--progress).
    ProgressKind progress = ProgressKind::BAR;
};

}  // namespace hosttools
