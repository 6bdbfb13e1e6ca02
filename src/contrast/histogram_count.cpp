#include "contrast/histogram_count.h"

#include <cassert>
#include <cmath>

#include "contrast/histogram_context.h"
#include "image/image_store.h"

namespace contrast {

int32_t view_pixel_count(const image::ViewRecord& view) {
    const int32_t lines = view.last_line - view.first_line + 1;
    const int32_t pixels = view.last_pixel - view.first_pixel + 1;
    if (lines <= 0 || pixels <= 0) return 0;
    return lines * pixels;
}

void count_histogram(const image::ImageStore& store, const image::ViewRecord& view, const image::Dimensions& dimensions,
                     image::LineBuffer& line_buffer, Histogram& histogram) {
    histogram.fill(0);
    const int count = view.last_pixel - view.first_pixel + 1;
    if (count <= 0) return;
    assert(view.first_pixel >= 1 && view.last_pixel <= static_cast<int>(line_buffer.size()) &&
           "the view lies inside the stored line");
    // One fetch per line and a plain table increment per pixel: this is the
    // whole cost of the histogram, so nothing else happens in the inner loop.
    for (int line = view.first_line; line <= view.last_line; ++line) {
        image::fetch_line(store, line_buffer, line - 1, dimensions.pixels, view.first_pixel - 1, count);
        const uint8_t* pixel = line_buffer.data();
        for (int i = 0; i < count; ++i) ++histogram[pixel[i]];
    }
}

void compute_bar_heights(const Histogram& histogram, BarHeights& bar_heights) {
    int m = 1;
    for (int v = 2; v <= 254; ++v) {
        if (histogram[v] > histogram[m]) m = v;
    }
    if (histogram[m] == 0) m = histogram[255] > histogram[0] ? 255 : 0;
    const uint32_t tallest = histogram[m];
    if (tallest == 0) {
        // An empty view: nothing to scale against.
        bar_heights.fill(0);
        return;
    }
    const float scale_count = static_cast<float>(tallest);
    for (int v = 0; v < VALUES; ++v) {
        // A spike at 0 or 255 above the scale is cut at full height rather than
        // flattening every other bar.
        if (histogram[v] > tallest) {
            bar_heights[v] = 256;
        } else {
            bar_heights[v] = static_cast<int16_t>(static_cast<float>(histogram[v]) / scale_count * 256.0f);
        }
    }
}

void compute_percentages(const Histogram& histogram, int32_t pixel_count, ValuePercentages& percentages) {
    if (pixel_count <= 0) {
        percentages.fill(0);
        return;
    }
    const int32_t n = pixel_count;
    int32_t carry = 0;
    for (int v = 0; v < VALUES; ++v) {
        const int32_t count = static_cast<int32_t>(histogram[v]);
        const int32_t percent = (count + carry) * 100 / n;
        percentages[v] = static_cast<int16_t>(percent);
        // The carry hands on the pixels not yet shown as a whole percent, so a
        // sum over consecutive values follows their cumulative share.
        if (n >= 100) {
            carry = carry + count - percent * n / 100;
        } else {
            const float rest = static_cast<float>(count) - static_cast<float>(percent * n) / 100.0f;
            carry = carry + static_cast<int32_t>(std::lround(rest));
        }
    }
}

void refresh_histogram(const image::ImageStore& store, const image::ViewRecord& view,
                       const image::Dimensions& dimensions, image::LineBuffer& line_buffer,
                       image::HistogramKey& histogram_key, Histogram& histogram, BarHeights& bar_heights,
                       ValuePercentages& percentages, bool& statistics_valid) {
    if (histogram_key == view) return;
    statistics_valid = false;
    count_histogram(store, view, dimensions, line_buffer, histogram);
    compute_bar_heights(histogram, bar_heights);
    compute_percentages(histogram, view_pixel_count(view), percentages);
    histogram_key = view;
}

void refresh_histogram(HistogramItems& context) {
    refresh_histogram(context.store, context.image.view, context.image.dimensions, context.image.line_buffer,
                      context.cache.histogram_key, context.cache.histogram, context.cache.bar_heights,
                      context.record.percentages, context.cache.statistics_valid);
}

}  // namespace contrast
