// The linear stretch between two limits chosen on the histogram plot.
#pragma once

#include "image/shared_state.h"

namespace contrast {

// Lays colours 1 ... 14 evenly over the values strictly between the limits
// (value indices L and R, 1 ... 256, L < R). Without an overlay the values up
// to the left limit become 0 and those from the right limit on 15.
void build_linear_stretch(bool overlay, int left_limit, int right_limit, image::Lut& LUT);

}  // namespace contrast
