// What a scene output says of its no-data and its units. No-data is never a
// value of the result: a GeoTIFF output of an input that may have no-data
// carries a mask band (GDAL's internal per-dataset mask, 255 valid, 0
// no-data), which QGIS and gdalinfo see; a NoData value is set beside it only
// where the output's values leave that byte free. A filter's output keeps the
// input's scale and offset where it still means the input's quantity, and
// says in its metadata that it does not where it does not.
#pragma once

#include <gdal_priv.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "hosttools/commandline/filter_request.h"
#include "hosttools/dat/filter_quantity.h"

namespace hosttools {

struct OutputNoData {
    bool mask = false;            // a mask band beside the values
    std::optional<double> value;  // a NoData value the values leave free
};

// A filter keeps a no-data byte of 0 or 255 as its NoData value where it keeps
// the quantity: no mean or median of valid values reaches it. Every output of
// an input that may have no-data gets the mask.
OutputNoData filter_output_no_data(const FilterRequest& request, bool may_have_no_data,
                                   std::optional<double> input_no_data);

// A mask band for the dataset, made before anything is written to it.
bool create_mask_band(GDALDataset& dataset, std::string& reason);
// Columns x ... x + width - 1 of lines first ... first + count - 1 of the
// mask from validity (count lines of width, nonzero valid).
bool write_mask_lines(GDALDataset& dataset, int first, int count, int x, int width, std::span<const uint8_t> validity,
                      std::string& reason);
// Whole lines of pixels pixels.
inline bool write_mask_lines(GDALDataset& dataset, int first, int count, int pixels, std::span<const uint8_t> validity,
                             std::string& reason) {
    return write_mask_lines(dataset, first, count, 0, pixels, validity, reason);
}

// The metadata item that says what a filter's bytes stand for when they are
// not the input's quantity.
inline constexpr const char* UNITS_ITEM = "SPARN_UNITS";

// The band's scale and offset where the filter keeps the input's quantity and
// the input has units; otherwise, where the input has units, the metadata
// item that says the output is not in them.
void describe_filter_units(GDALDataset& dataset, const FilterRequest& request,
                           std::optional<std::pair<double, double>> units);

}  // namespace hosttools
