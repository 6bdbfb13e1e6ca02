// One band of a scene as the engines take it: 8-bit values as they are, or
// any other type scaled to 0-255 the way sparn-convert import scales it,
// read a window of lines and columns at a time: what it holds besides the
// caller's buffers is bounded by the window, or by a few MiB, never by the
// width of the scene.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "hosttools/commandline/scene_scaling.h"
#include "hosttools/files/georeferencing.h"
#include "hosttools/files/host_result.h"
#include "hosttools/gdal/band_scaling.h"
#include "hosttools/gdal/raster_source.h"
#include "hosttools/scene/scene_pipeline.h"

namespace hosttools {

class SceneBand {
public:
    // Opens band band_number of path; false with the reason (without the file's
    // name). A band to be scaled by percentiles is counted here, in one pass.
    // A band opened for its real values alone (values_only) is never refused
    // or scaled: it is read with read_values, or with read_lines when it is
    // plain 8-bit.
    HostResult open(const std::string& path, int band_number, const SceneScaling& scaling, bool values_only = false);

    int pixels() const { return source_.raster_pixels; }
    int lines() const { return source_.raster_lines; }
    int band_number() const { return source_.band_number; }
    Georeferencing georeferencing() const { return source_georeferencing(source_); }
    // The no-data value of the 8-bit band the engines see: the band's own when
    // it is 8-bit, 0 when a band with no-data or NaN was scaled onto 1-255.
    std::optional<double> no_data() const;
    // Whether a pixel can be no-data: the band has a no-data value, may hold
    // NaN, or is masked by the dataset's mask or an alpha band. A band that
    // cannot reads without validity and takes the engines' plain course.
    bool may_have_no_data() const { return no_data_value_ || may_hold_nan_ || masked_; }
    // Whether the band's values are not its bytes: another type than unsigned
    // 8-bit, or a scale and offset of its own.
    bool has_real_values() const;
    // The band's quantity of each byte the engines see, value = offset + scale x
    // byte, where it has one apart from the bytes: a scale and offset of an
    // 8-bit band, or the line onto which another type was scaled.
    std::optional<std::pair<double, double>> byte_units() const;
    // Whether the bytes were scaled by percentiles of this band alone.
    bool stretched_by_percentiles() const { return !as_is_ && scaling_.scaling == Scaling::PERCENTILES; }

    // The window as bytes, into out (window.lines x window.width), and when
    // valid is not empty its validity (255 valid, 0 no-data). One thread at a
    // time.
    bool read_lines(const SceneWindow& window, std::span<uint8_t> out, std::span<uint8_t> valid, std::string& reason);
    bool read_lines(const SceneWindow& window, std::span<uint8_t> out, std::string& reason) {
        return read_lines(window, out, {}, reason);
    }
    // The same window as real values (the stored values through the band's
    // scale and offset) and its validity. One thread at a time.
    bool read_values(const SceneWindow& window, std::span<double> out, std::span<uint8_t> valid, std::string& reason);

private:
    bool count_values(std::string& reason);
    bool scaled_lines(const SceneWindow& window, std::span<uint8_t> out, std::string& reason);
    // valid[i] := 0 where the dataset's mask or alpha band masks the pixel.
    bool apply_mask(const SceneWindow& window, std::span<uint8_t> valid, std::string& reason);

    RasterSource source_;
    SceneScaling scaling_;
    bool as_is_ = true;
    LinearScale scale_;
    std::vector<uint8_t> table_;     // small integers: the byte of every value from INT16_MIN on
    std::vector<int32_t> integers_;  // at most CONVERTED_PIXELS of them, as reals_
    std::vector<double> reals_;
    std::vector<uint8_t> mask_;             // the window's
    std::optional<uint8_t> no_data_value_;  // a byte the plain band marks no-data with
    bool may_hold_nan_ = false;
    bool masked_ = false;  // the dataset's mask or an alpha band
};

}  // namespace hosttools
