// Histogram equalisation: groups of values of about equal pixel counts, each
// group one colour.
#pragma once

#include "contrast/histogram_count.h"
#include "image/shared_state.h"

namespace contrast {

// Writes an equalising LUT for the view's histogram. With image_masked the
// blanked value 255 takes no part: values 0 ... 254 share colours 0 ... 14 and
// the entry of 255 keeps what it had.
void build_equalisation(bool image_masked, image::Lut& LUT, const Histogram& histogram, const image::ViewRecord& view);

}  // namespace contrast
