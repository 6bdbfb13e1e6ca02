#include "hosttools/scene/scene_valid_filter.h"

#include <algorithm>
#include <vector>

#include "hosttools/dat/valid_file_filter.h"

namespace hosttools {

void filter_block_valid(const FilterRequest& request, int lines, SceneBlock& block) {
    if (block.input_width == block.width) {
        filter_lines_valid(request, block.width, lines, block.inputs[0], block.inputs[1], block.input_first,
                           block.first, block.end, block.output);
        return;
    }
    // A block of columns: each line is filtered as wide as its input columns,
    // whose first and last pixel are copied, right at the scene's edges; the
    // columns beyond the block's own are dropped.
    std::vector<uint8_t> line(static_cast<size_t>(block.input_width));
    const auto width = static_cast<size_t>(block.width);
    const auto left = static_cast<std::ptrdiff_t>(block.x - block.input_x);
    for (int y = block.first; y < block.end; ++y) {
        filter_lines_valid(request, block.input_width, lines, block.inputs[0], block.inputs[1], block.input_first, y,
                           y + 1, line);
        std::copy_n(line.begin() + left, width,
                    block.output.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y - block.first) * width));
    }
}

}  // namespace hosttools
