// sparn-filter's computation of one block of a scene that may have no-data:
// the filters of engines/valid_filters.h over each line with its neighbours,
// the scene's first and last line copied as the workbench keeps them.
#pragma once

#include "hosttools/commandline/filter_request.h"
#include "hosttools/scene/scene_pipeline.h"

namespace hosttools {

// block.inputs[0] holds the values and block.inputs[1] their validity; the
// output's validity is the input's, line for line.
void filter_block_valid(const FilterRequest& request, int pixels, int lines, SceneBlock& block);

}  // namespace hosttools
