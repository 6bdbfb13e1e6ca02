/*
 * Decides from the filter's kind, and for a kernel from its numbers, whether the output keeps the
 * input's quantity and its no-data value.
 */
#include "hosttools/dat/filter_quantity.h"

#include <cstdint>

#include "engines/valid_filters.h"

namespace hosttools {

bool filter_keeps_quantity(const FilterRequest& request) {
    switch (request.filter) {
        case FileFilter::MEDIAN:
        case FileFilter::SMOOTH:
            return true;
        case FileFilter::TEXTURE:
        case FileFilter::GRADIENT:
            return false;
        case FileFilter::KERNEL_3X3:
            break;
    }
    const filters::Kernel& kernel = request.kernel;
    int sum = 0;
    for (const int16_t c : kernel.coefficients) {
        if (c < 0) return false;
        sum += c;
    }
    // The sum is tested against 16 bits at the brightest byte: 128 x 255 = 32640 passes, 129 x 255
    // = 32895 does not.
    return kernel.offset == 0 && filters::kernel_renormalises(kernel) && sum * 255 <= INT16_MAX;
}

std::optional<double> free_no_data_value(const FilterRequest& request, std::optional<double> input_no_data) {
    if (input_no_data && (*input_no_data == 0 || *input_no_data == 255) && filter_keeps_quantity(request))
        return input_no_data;
    return std::nullopt;
}

}  // namespace hosttools
