// Counting the histogram of the view and what is derived from the counts.
#pragma once

#include <array>
#include <cstdint>

#include "contrast/histogram_state.h"
#include "image/image_store.h"
#include "image/shared_state.h"

namespace contrast {

using Histogram = std::array<uint32_t, VALUES>;
using BarHeights = std::array<int16_t, VALUES>;

// Pixels of the view: lines times pixels, 0 for an empty view.
int32_t view_pixel_count(const image::ViewRecord& view);

// Counts the pixel values of the view, one line of the store at a time.
void count_histogram(const image::ImageStore& store, const image::ViewRecord& view, const image::Dimensions& dimensions,
                     image::LineBuffer& line_buffer, Histogram& histogram);

// Plot heights 0 ... 256 scaled to the tallest of values 1 ... 254.
void compute_bar_heights(const Histogram& histogram, BarHeights& bar_heights);

// Whole percentages per value, with the carry that keeps running sums true.
void compute_percentages(const Histogram& histogram, int32_t pixel_count, ValuePercentages& percentages);

// Recounts when view differs from histogram_key and then sets the key; clears
// statistics_valid on a recount.
void refresh_histogram(const image::ImageStore& store, const image::ViewRecord& view,
                       const image::Dimensions& dimensions, image::LineBuffer& line_buffer,
                       image::HistogramKey& histogram_key, Histogram& histogram, BarHeights& bar_heights,
                       ValuePercentages& percentages, bool& statistics_valid);

}  // namespace contrast
