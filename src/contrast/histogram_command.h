// The histogram command and its five modes.
#pragma once

#include <cstdint>

#include "contrast/histogram_state.h"
#include "image/image_store.h"
#include "image/shared_state.h"

namespace contrast {

enum class HistogramMode : int16_t {
    HISTOGRAM_VIEW = 5,
    LINEAR_STRETCH = 17,
    EQUALISATION = 18,
    MANUAL_STRETCH = 19,
    MASK_RANGE = -1,
};

// What the histogram command reads and changes: the image session (the view,
// the line buffer, image_masked), the display settings (the LUT the stretches
// make), the histogram cache and the command's record, which the program keeps
// from one call to the next. mode holds a HistogramMode code; in MASK_RANGE it
// holds the key that ended the screen afterwards (13 or 27). left_limit and
// right_limit are the cache's, or masking's own pair.
struct HistogramItems {
    const image::ImageStore& store;
    image::ImageSession& image;
    image::DisplaySettings& display;
    image::HistogramCache& cache;
    int16_t& mode;
    int16_t& left_limit;
    int16_t& right_limit;
    HistogramRecord& record;
};

void histogram_command(HistogramItems& items);

}  // namespace contrast
