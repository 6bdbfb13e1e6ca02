#include "hosttools/scene/scene_valid_filter.h"

#include "hosttools/dat/valid_file_filter.h"

namespace hosttools {

void filter_block_valid(const FilterRequest& request, int pixels, int lines, SceneBlock& block) {
    filter_lines_valid(request, pixels, lines, block.inputs[0], block.inputs[1], block.input_first, block.first,
                       block.end, block.output);
}

}  // namespace hosttools
