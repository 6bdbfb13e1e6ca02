// The header text an import writes: what the image is and how it was made.
#pragma once

#include <string>

#include "hosttools/band_scaling.h"
#include "hosttools/convert_requests.h"
#include "hosttools/raster_source.h"

namespace hosttools {

struct ImportScaling {
    bool copied = false;  // 8-bit values as they are
    Scaling choice = Scaling::DEFAULT;
    double low_percent = 2;
    double high_percent = 98;
    LinearScale scale;  // the values that became 0 and 255
    bool no_valid_values = false;
};

std::string describe_import(const std::string& source_path, const RasterSource& source, const ImportShape& shape,
                            const ImportScaling& scaling);

}  // namespace hosttools
