// The one key loop of the two limit screens, the linear stretch and the mask
// range: the plot, the two limits moved with the arrows, help, and the keys
// each screen decides itself.
#pragma once

#include "contrast/histogram_context.h"

namespace contrast {

struct LimitScreenLoop {
    HistogramMode mode = HistogramMode::LINEAR_STRETCH;  // or MASK_RANGE
    int help_page = 0;
    // Enter, Space, Esc and every key the loop does not take itself; true ends the screen.
    bool (*handle_key)(HistogramItems& context, int key) = nullptr;
};

// Returns the key for which handle_key ended the screen.
int run_limit_screen(HistogramItems& context, const LimitScreenLoop& loop);

// The readouts of the screen's limits, as they stand.
void draw_limit_readouts(const HistogramItems& context);

}  // namespace contrast
