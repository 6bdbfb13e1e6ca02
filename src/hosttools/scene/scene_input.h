// Which course an input takes: an image file of the workbench keeps the
// course it always had; anything else is a scene for GDAL to read.
#pragma once

#include <string>

namespace hosttools {

// False for a name ending in .dat (in any case), for a file that starts with
// the workbench's signature whatever its name, and for anything GDAL does not
// take for a raster: those keep the course of the workbench's image files
// and its messages. GDAL's drivers must be registered.
bool is_scene(const std::string& path);

// The threads a run computes on: the number asked for, or one per core.
int computing_threads(int asked);

}  // namespace hosttools
