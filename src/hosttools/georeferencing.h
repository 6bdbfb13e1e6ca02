// The georeferencing of an image file, which the workbench's format has no room
// for: kept in a small text file beside NAME.DAT, NAME.GEO.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hosttools {

struct Georeferencing {
    bool has_geotransform = false;
    // GDAL's order: x of the top-left corner, pixel width, row rotation,
    // y of the top-left corner, column rotation, pixel height (negative for north up).
    std::array<double, 6> geotransform{0, 1, 0, 0, 0, 1};
    std::string spatial_reference;  // WKT on one line, empty when unknown
    bool empty() const { return !has_geotransform && spatial_reference.empty(); }
};

// NAME.GEO for NAME.DAT, name.geo for name.dat: the extension replaced in the case of the first letter.
std::string sidecar_path(const std::string& image_path);

// The sidecar's text: a comment naming the image, "geotransform" with six
// numbers that read back exactly, and "srs" with the WKT.
std::string format_sidecar(const Georeferencing& georeferencing, const std::string& image_name);
// False with the reason (naming the line) for a text format_sidecar does not write.
bool parse_sidecar(std::string_view text, Georeferencing& georeferencing, std::string& reason);

// The georeferencing of the part of a raster that starts at pixel x, line y
// (0-based) and takes every sample-th pixel and line.
Georeferencing for_window(const Georeferencing& whole, long long x, long long y, long long sample);

}  // namespace hosttools
