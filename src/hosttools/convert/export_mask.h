// The mask image a sidecar names (the no-data of a tool's result whose 256
// values all mean something), brought back on export as a mask band of the
// raster: GDAL's per-dataset mask, inside a GeoTIFF, which QGIS and gdalinfo see.
#pragma once

#include <gdal_priv.h>

#include <string>

#include "hosttools/files/dat_image.h"
#include "hosttools/files/host_result.h"
#include "hosttools/files/image_sidecar.h"

namespace hosttools {

// Gives raster (the image in memory, before it is copied into its format) the
// mask band of the sidecar's mask image; nothing when the sidecar names none.
// A mask that cannot be read or has another size fails with a message naming it.
HostResult add_sidecar_mask(GDALDataset& raster, const std::string& image_path, const DatImage& image,
                            const ImageSidecar& sidecar);

}  // namespace hosttools
