// Where an image lies: the geotransform and spatial reference of the raster
// it came from, which the workbench's format has no room for.
#pragma once

#include "formats/geo_sidecar.h"

namespace hosttools {

using formats::Georeferencing;

// The georeferencing of the part of a raster that starts at pixel x, line y
// (0-based) and takes every sample-th pixel and line.
Georeferencing for_window(const Georeferencing& whole, long long x, long long y, long long sample);

}  // namespace hosttools
