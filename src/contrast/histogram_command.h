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
// from one call to the next. The limits the screens move are the cache's
// left_limit and right_limit unless the caller hands over a pair of its own
// (masking keeps its own pair).
struct HistogramItems {
    const image::ImageStore& store;
    image::ImageSession& image;
    image::DisplaySettings& display;
    image::HistogramCache& cache;
    HistogramRecord& record;
    HistogramMode mode = HistogramMode::HISTOGRAM_VIEW;
    image::LimitPair* limits = nullptr;

    int16_t& left_limit() const { return limits != nullptr ? limits->left_limit : cache.left_limit; }
    int16_t& right_limit() const { return limits != nullptr ? limits->right_limit : cache.right_limit; }
};

// Returns the key that ended the screen: Enter or Esc for MASK_RANGE, 0 for
// the other modes.
int histogram_command(const HistogramItems& items);

}  // namespace contrast
