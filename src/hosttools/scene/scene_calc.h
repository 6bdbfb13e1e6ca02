// sparn-calc on scenes: two bands of rasters GDAL reads (two files, or two
// bands of one), of any size, combined in blocks of lines (and of columns,
// where lines are wide) on several threads by the workbench's own line
// functions into a new raster with the first input's georeferencing and
// no-data.
#pragma once

#include <string>
#include <vector>

#include "hosttools/commandline/calc_request.h"
#include "hosttools/commandline/progress.h"
#include "hosttools/files/host_result.h"
#include "hosttools/scene/scene_pipeline.h"

namespace hosttools {

// A failure's message names the file and the reason.
// Notes say when the inputs lie in different places, and which scaling was applied.
// The limits are the blocks' (a test lowers them to see blocks of columns on a small scene).
HostResult run_scene_calc(const CalcRequest& request, Progress& progress, std::vector<std::string>& notes,
                          const BlockLimits& limits = {});

// Image files of the workbench through their own course (the scene options
// refused), anything else as scenes.
HostResult calc_images_or_scenes(const CalcRequest& request, Progress& progress, std::vector<std::string>& notes);

}  // namespace hosttools
