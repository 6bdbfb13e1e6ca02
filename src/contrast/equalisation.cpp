#include "contrast/equalisation.h"

#include <array>
#include <cmath>

#include "contrast/histogram_context.h"
#include "ui/screen.h"

namespace contrast {

void build_equalisation(bool image_masked, image::Lut& LUT, const Histogram& histogram, const image::ViewRecord& view) {
    const int32_t pixel_count = view_pixel_count(view);
    const int levels = image_masked ? 15 : 16;
    const int last_value = image_masked ? 254 : 255;
    const int32_t taking_part = image_masked ? pixel_count - static_cast<int32_t>(histogram[255]) : pixel_count;
    const auto target =
        static_cast<uint32_t>(std::lround(static_cast<float>(taking_part) / static_cast<float>(levels)));

    // A group closes as soon as its count reaches the target; the values after
    // the last closed group form one more group.
    std::array<int, VALUES> group{};
    int g = 0;
    uint32_t sum = 0;
    int start = 0;
    for (int v = 0; v <= last_value; ++v) {
        const uint32_t next_sum = histogram[v] + sum;
        if (next_sum >= target) {
            for (int u = start; u <= v; ++u) group[u] = g;
            start = v + 1;
            ++g;
            sum = 0;
        } else {
            sum = next_sum;
        }
    }
    for (int u = start; u <= last_value; ++u) group[u] = g;

    // A histogram that matches the view always closes a group; one that does
    // not must still not divide by zero.
    const float scale = g == 0 ? 0.0f : static_cast<float>(levels - 1) / static_cast<float>(g);
    for (int v = 0; v <= last_value; ++v) {
        LUT.set(v, image::ColourIndex(static_cast<int>(std::lround(static_cast<float>(group[v]) * scale))));
    }
}

void run_equalisation(HistogramItems& context) {
    refresh_histogram(context);
    build_equalisation(context.image.image_masked, context.display.LUT, context.cache.histogram, context.image.view);
    ui::set_video_mode_keep(ui::MODE_EGA);
    display_through(context, context.display.LUT);
}

}  // namespace contrast
