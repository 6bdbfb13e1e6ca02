/*
 * Shifts a geotransform's origin to the window's first pixel and multiplies its steps by the
 * sampling interval; the rest is copied from the whole raster.
 */
#include "hosttools/files/georeferencing.h"

namespace hosttools {

Georeferencing for_window(const Georeferencing& whole, long long x, long long y, long long sample) {
    Georeferencing part = whole;
    const auto& g = whole.geotransform;
    const auto dx = static_cast<double>(x);
    const auto dy = static_cast<double>(y);
    const auto s = static_cast<double>(sample);
    // From {1000, 30, 0, 5000, 0, -30}, x = 10, y = 20 and sample 2 give the origin 1300, 4400 and
    // steps of 60 and -60.
    part.geotransform = {g[0] + dx * g[1] + dy * g[2], g[1] * s, g[2] * s,
                         g[3] + dx * g[4] + dy * g[5], g[4] * s, g[5] * s};
    return part;
}

}  // namespace hosttools
