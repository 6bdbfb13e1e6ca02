// The GDAL driver that writes the format an output's extension names.
#pragma once

#include <gdal_priv.h>

#include <string>

namespace hosttools {

// The first raster driver that writes files with this extension (lower case,
// without the dot), in GDAL's own order, so .tif is GeoTIFF rather than one of
// its variants; nullptr when none does.
GDALDriver* driver_for_extension(const std::string& extension);

// The extension of path in lower case, with its dot; empty when it has none.
std::string lower_extension(const std::string& path);

// Whether the driver takes the creation option of this name.
bool takes_option(GDALDriver* driver, const std::string& option);

}  // namespace hosttools
