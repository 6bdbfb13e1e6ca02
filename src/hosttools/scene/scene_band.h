// One band of a scene as the engines take it: 8-bit values as they are, or
// any other type scaled to 0-255 the way sparn-convert import scales it,
// read a block of lines at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hosttools/gdal/band_scaling.h"
#include "hosttools/files/georeferencing.h"
#include "hosttools/files/host_result.h"
#include "hosttools/gdal/raster_source.h"
#include "hosttools/commandline/scene_scaling.h"

namespace hosttools {

class SceneBand {
public:
    // Opens band band_number of path; false with the reason (without the file's
    // name). A band to be scaled by percentiles is counted here, in one pass.
    HostResult open(const std::string& path, int band_number, const SceneScaling& scaling);

    int pixels() const { return source_.raster_pixels; }
    int lines() const { return source_.raster_lines; }
    int band_number() const { return source_.band_number; }
    Georeferencing georeferencing() const { return source_georeferencing(source_); }
    // The no-data value of the 8-bit band the engines see: the band's own when
    // it is 8-bit, 0 when a band with no-data or NaN was scaled onto 1-255.
    std::optional<double> no_data() const;

    // Lines first ... first + count - 1 as bytes, into out (count x pixels). One thread at a time.
    bool read_lines(int first, int count, std::span<uint8_t> out, std::string& reason);

private:
    bool count_values(std::string& reason);
    bool scaled_lines(int first, int count, std::span<uint8_t> out, std::string& reason);

    RasterSource source_;
    SceneScaling scaling_;
    bool as_is_ = true;
    LinearScale scale_;
    std::vector<uint8_t> table_;  // small integers: the byte of every value from INT16_MIN on
    std::vector<int32_t> integers_;
    std::vector<double> reals_;
};

}  // namespace hosttools
