// sparn-filter's computation of one block of a scene that may have no-data:
// the filters of engines/valid_filters.h over each line with its neighbours,
// the scene's first and last line and column copied as the workbench keeps
// them.
#pragma once

#include "hosttools/commandline/filter_request.h"
#include "hosttools/scene/scene_pipeline.h"

namespace hosttools {

// block.inputs[0] holds the values and block.inputs[1] their validity, the
// block's input lines and columns; the output's validity is the input's,
// pixel for pixel. lines is the scene's.
void filter_block_valid(const FilterRequest& request, int lines, SceneBlock& block);

}  // namespace hosttools
