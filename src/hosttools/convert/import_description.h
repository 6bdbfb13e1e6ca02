// The header text an import writes: what the image is and how it was made.
#pragma once

#include <optional>
#include <string>

#include "hosttools/commandline/convert_requests.h"
#include "hosttools/gdal/band_scaling.h"
#include "hosttools/gdal/raster_source.h"

namespace hosttools {

struct ImportScaling {
    bool copied = false;              // 8-bit values (or integer codes of 0-255) as they are
    bool codes = false;               // an integer band of another type whose values all lie in 0-255
    std::optional<int> no_data_byte;  // the byte of the codes' no-data
    Scaling choice = Scaling::DEFAULT;
    double low_percent = 2;
    double high_percent = 98;
    LinearScale scale;  // the values that became scale.bottom and 255
    bool no_valid_values = false;
    bool nan_met = false;  // NaN pixels, written as 0 like no-data
};

// colour_file is the name of the palette file of the band's colour table, empty when there is none.
std::string describe_import(const std::string& source_path, const RasterSource& source, const ImportShape& shape,
                            const ImportScaling& scaling, const std::string& colour_file);

}  // namespace hosttools
