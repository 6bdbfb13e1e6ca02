// sparn-filter on a scene: one band of any raster GDAL reads, of any size,
// filtered in blocks of lines (and of columns, where lines are wide) on
// several threads by the workbench's own line functions, with the borders the
// workbench keeps, into a new raster with the scene's georeferencing and
// no-data.
#pragma once

#include <string>
#include <vector>

#include "hosttools/commandline/filter_request.h"
#include "hosttools/commandline/progress.h"
#include "hosttools/files/host_result.h"
#include "hosttools/scene/scene_pipeline.h"

namespace hosttools {

// A failure's message names the file and the reason. The limits are the
// blocks' (a test lowers them to see blocks of columns on a small scene).
HostResult run_scene_filter(const FilterRequest& request, Progress& progress, const BlockLimits& limits = {});

// An image file of the workbench through its own course (the scene options
// refused), anything else as a scene.
HostResult filter_image_or_scene(const FilterRequest& request, Progress& progress, std::vector<std::string>& notes);

}  // namespace hosttools
