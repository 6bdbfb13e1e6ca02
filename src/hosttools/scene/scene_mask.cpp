/*
 * Settles how a filter's output marks no-data and units, and writes the mask beside the values.
 * filter_output_no_data() decides first, create_mask_band() then adds the band, and
 * write_mask_lines() fills it window by window. describe_filter_units() either passes on scale and
 * offset or stores a text saying why they no longer apply.
 */
#include "hosttools/scene/scene_mask.h"

#include <cpl_conv.h>

#include <vector>

#include "hosttools/gdal/gdal_session.h"
#include "hosttools/scene/tile_window.h"

namespace hosttools {

namespace {

std::string what_it_is(const FilterRequest& request) {
    switch (request.filter) {
        case FileFilter::TEXTURE:
            return "the variance of the input's bytes in each 3 x 3 window";
        case FileFilter::GRADIENT:
            return "the Roberts gradient of the input's bytes, modulo 256";
        case FileFilter::KERNEL_3X3:
            return "a 3 x 3 kernel of the input's bytes that is not a weighted mean";
        case FileFilter::MEDIAN:
        case FileFilter::SMOOTH:
            break;
    }
    return "a filter of the input's bytes";
}

}  // namespace

OutputNoData filter_output_no_data(const FilterRequest& request, bool may_have_no_data,
                                   std::optional<double> input_no_data) {
    OutputNoData out;
    if (!may_have_no_data) return out;
    out.mask = true;
    // The value may stay empty; the mask alone then carries the no-data.
    out.value = free_no_data_value(request, input_no_data);
    return out;
}

bool create_mask_band(GDALDataset& dataset, std::string& reason) {
    // Inside the GeoTIFF, not in a .msk file beside it.
    CPLSetThreadLocalConfigOption("GDAL_TIFF_INTERNAL_MASK", "YES");
    CPLErrorReset();
    const CPLErr made = dataset.CreateMaskBand(GMF_PER_DATASET);
    // A null value removes the thread's setting again, before the result is looked at, so that
    // neither outcome leaves it on for datasets made later on this thread.
    CPLSetThreadLocalConfigOption("GDAL_TIFF_INTERNAL_MASK", nullptr);
    if (made == CE_None) return true;
    reason = "cannot give it a mask band for its no-data (" + gdal_reason("mask error") + ")";
    return false;
}

bool write_mask_lines(GDALDataset& dataset, int first, int count, int x, int width, std::span<const uint8_t> validity,
                      std::string& reason) {
    std::vector<uint8_t> mask(static_cast<size_t>(count) * static_cast<size_t>(width));
    // Validity bytes of 1, 0 and 7 become 255, 0 and 255.
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = validity[i] != 0 ? uint8_t{255} : uint8_t{0};
    GDALRasterBand& band = *dataset.GetRasterBand(1)->GetMaskBand();
    CPLErrorReset();
    // A window of whole tiles of a wide scene, as the values' (tile_window.h).
    if (x != 0 || width != band.GetXSize()) {
        // A window that cuts through a block is not refused: it falls through to RasterIO below.
        if (covers_whole_blocks(band, first, count, x, width)) {
            if (write_whole_blocks(band, first, count, x, width, mask, reason)) return true;
            reason = "cannot write its mask (" + reason + ")";
            return false;
        }
    }
    if (band.RasterIO(GF_Write, x, first, width, count, mask.data(), width, count, GDT_Byte, 0, 0, nullptr) == CE_None)
        return true;
    reason = "cannot write its mask (" + gdal_reason("write error") + ")";
    return false;
}

void describe_filter_units(GDALDataset& dataset, const FilterRequest& request,
                           std::optional<std::pair<double, double>> units) {
    if (!units) return;
    GDALRasterBand* band = dataset.GetRasterBand(1);
    // The pair is scale, then offset: with 0.5 and 10, a stored byte of 40 stands for 40 * 0.5 +
    // 10 = 30.
    if (filter_keeps_quantity(request)) {
        band->SetScale(units->first);
        band->SetOffset(units->second);
        return;
    }
    band->SetMetadataItem(UNITS_ITEM, ("none: " + what_it_is(request) + ", not in the input's units").c_str());
}

}  // namespace hosttools
