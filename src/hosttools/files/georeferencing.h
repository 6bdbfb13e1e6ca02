// Where an image lies: the geotransform and spatial reference of the raster
// it came from, which the workbench's format has no room for.
#pragma once

#include <array>
#include <string>

namespace hosttools {

struct Georeferencing {
    bool has_geotransform = false;
    // GDAL's order: x of the top-left corner, pixel width, row rotation,
    // y of the top-left corner, column rotation, pixel height (negative for north up).
    std::array<double, 6> geotransform{0, 1, 0, 0, 0, 1};
    std::string spatial_reference;  // WKT on one line, empty when unknown
    bool empty() const { return !has_geotransform && spatial_reference.empty(); }
    bool operator==(const Georeferencing&) const = default;
};

// The georeferencing of the part of a raster that starts at pixel x, line y
// (0-based) and takes every sample-th pixel and line.
Georeferencing for_window(const Georeferencing& whole, long long x, long long y, long long sample);

}  // namespace hosttools
