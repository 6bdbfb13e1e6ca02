// The header text an import writes: what the image is and how it was made.
#pragma once

#include <string>

#include "hosttools/gdal/band_scaling.h"
#include "hosttools/commandline/convert_requests.h"
#include "hosttools/gdal/raster_source.h"

namespace hosttools {

struct ImportScaling {
    bool copied = false;  // 8-bit values as they are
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
