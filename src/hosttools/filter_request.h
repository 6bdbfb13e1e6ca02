// What sparn-filter is asked to do: one of the workbench's three file filters
// from an image file to a new one.
#pragma once

#include <string>

#include "filters/line_filters.h"

namespace hosttools {

enum class FileFilter { KERNEL_3X3, MEDIAN, TEXTURE };

struct FilterRequest {
    FileFilter filter = FileFilter::KERNEL_3X3;
    std::string in;
    std::string out;
    // The workbench's editor opens with 1 ... 9, divisor 45.
    filters::Kernel kernel{};
};

}  // namespace hosttools
