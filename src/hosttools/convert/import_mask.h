// The mask of a band that has one of its dataset's own (an internal or .msk
// mask, or an alpha band) taken into an import: the same window and sample as
// the band's pixels, kept beside the image file as a mask image that its .GEO
// names, so that the tools and the export keep the band's no-data apart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosttools/gdal/raster_source.h"

namespace hosttools {

// Whether the band is masked by its dataset's mask or an alpha band.
bool band_has_own_mask(const RasterSource& source);

// The mask's pixels of the import's shape (nonzero valid); false with the reason.
bool read_import_mask(const RasterSource& source, const ImportShape& shape, std::vector<uint8_t>& mask,
                      std::string& reason);

}  // namespace hosttools
