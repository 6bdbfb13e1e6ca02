#include "hosttools/scene/scene_valid_filter.h"

#include <algorithm>
#include <span>

#include "engines/valid_filters.h"

namespace hosttools {

void filter_block_valid(const FilterRequest& request, int pixels, int lines, SceneBlock& block) {
    const auto width = static_cast<size_t>(pixels);
    const std::span<const uint8_t> values(block.inputs[0]);
    const std::span<const uint8_t> validity(block.inputs[1]);
    const auto input_row = [&](std::span<const uint8_t> plane, int y) {
        return plane.subspan(static_cast<size_t>(y - block.input_first) * width, width);
    };
    const bool gradient = request.filter == FileFilter::GRADIENT;
    for (int y = block.first; y < block.end; ++y) {
        const std::span<uint8_t> out =
            std::span<uint8_t>(block.output).subspan(static_cast<size_t>(y - block.first) * width, width);
        // The borders the workbench keeps: the last line, and for the 3 x 3
        // filters the first one too and every line of an image under 3 lines.
        const bool kept = gradient ? y + 1 >= lines : (y == 0 || y + 1 >= lines || lines < 3);
        if (kept) {
            const auto line = input_row(values, y);
            std::copy(line.begin(), line.end(), out.begin());
            continue;
        }
        if (gradient) {
            filters::gradient_line_valid(input_row(values, y), input_row(values, y + 1), input_row(validity, y),
                                         input_row(validity, y + 1), out);
            continue;
        }
        const auto above = input_row(values, y - 1);
        const auto centre = input_row(values, y);
        const auto below = input_row(values, y + 1);
        const auto valid_above = input_row(validity, y - 1);
        const auto valid_centre = input_row(validity, y);
        const auto valid_below = input_row(validity, y + 1);
        switch (request.filter) {
            case FileFilter::KERNEL_3X3:
                filters::kernel_line_valid(request.kernel, above, centre, below, valid_above, valid_centre, valid_below,
                                           out);
                break;
            case FileFilter::MEDIAN:
                filters::median_line_valid(above, centre, below, valid_above, valid_centre, valid_below, out);
                break;
            case FileFilter::TEXTURE:
                filters::texture_line_valid(above, centre, below, valid_above, valid_centre, valid_below, out);
                break;
            case FileFilter::SMOOTH:
                filters::smooth_line_valid(above, centre, below, valid_above, valid_centre, valid_below, out);
                break;
            case FileFilter::GRADIENT:
                break;
        }
    }
}

}  // namespace hosttools
