// Where a newly loaded image sits on the screen, and the default box inside it.
#include "image/load_dialog.h"

namespace image {

void set_view_after_load(ViewRecord& view, const Dimensions& dimensions, SelectionBox& selection_box,
                         HistogramCache& histogram_cache) {
    const int lines = dimensions.lines;
    const int pixels = dimensions.pixels;
    histogram_cache.invalidate();
    // Centred in 640 x 320, the window column a multiple of 8.
    const auto column = static_cast<int16_t>(((640 - pixels) / 2 + 4) / 8 * 8);
    const auto row = static_cast<int16_t>((320 - lines) / 2);
    view = ViewRecord{1, static_cast<int16_t>(lines), 1, static_cast<int16_t>(pixels), column, row, column, row};
    // The divisor is the single-precision 1.67 (1.6699999570846558), and the sums stay in float.
    constexpr float DIVISOR = 1.67f;
    selection_box =
        SelectionBox{static_cast<int16_t>(pixels / 3 + column), static_cast<int16_t>(lines / 3 + row),
                     static_cast<int16_t>(static_cast<float>(pixels) / DIVISOR + static_cast<float>(column)),
                     static_cast<int16_t>(static_cast<float>(lines) / DIVISOR + static_cast<float>(row))};
}

}  // namespace image
