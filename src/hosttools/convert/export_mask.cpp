#include "hosttools/convert/export_mask.h"

#include <cpl_conv.h>

#include <vector>

#include "hosttools/files/image_validity.h"
#include "hosttools/gdal/gdal_session.h"

namespace hosttools {

HostResult add_sidecar_mask(GDALDataset& raster, const std::string& image_path, const DatImage& image,
                            const ImageSidecar& sidecar) {
    if (sidecar.mask.empty()) return host_done();
    ImageValidity validity;
    if (HostResult read = read_image_validity(image_path, image, sidecar, validity); !read.done()) return read;
    // A GeoTIFF keeps a copied mask inside itself, not in a .msk file beside it.
    CPLSetConfigOption("GDAL_TIFF_INTERNAL_MASK", "YES");
    CPLErrorReset();
    // One mask for the dataset: every band of a coloured export shares it.
    const bool ok = raster.CreateMaskBand(GMF_PER_DATASET) == CE_None &&
                    raster.GetRasterBand(1)->GetMaskBand()->RasterIO(GF_Write, 0, 0, image.pixels, image.lines,
                                                                     validity.valid.data(), image.pixels, image.lines,
                                                                     GDT_Byte, 0, 0, nullptr) == CE_None;
    if (ok) return host_done();
    return host_failure(
        formats::FileOutcome::WRITE_FAILED,
        image_path + ": cannot give the export the mask of its no-data (" + gdal_reason("mask error") + ")");
}

}  // namespace hosttools
