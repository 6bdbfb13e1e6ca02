// Pictures for people: the frame at the 4:3 shape the monitor showed it, for
// viewers that ignore a PNG's pixel shape. Tests keep the raw frame.
#pragma once

#include "platform/renderer.h"

namespace pc {

// The frame stretched (or squeezed) vertically to width x (3 / 4) width, each
// output row the area-weighted mean of the rows it covers, so no line is
// doubled more often than another: 640 x 350 becomes 640 x 480, 320 x 200
// becomes 320 x 240.
Frame monitor_shaped(const Frame& raw);

}  // namespace pc
