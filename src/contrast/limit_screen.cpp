/*
 * Opens the histogram plot with the limits at both ends of the range, then reads keys until the
 * mode's own handler ends the screen. Limit keys and help are dealt with here; other keys go to
 * handle_key, which gets the same context and so sees the limits as last moved.
 */
#include "contrast/limit_screen.h"

#include <cassert>

#include "contrast/histogram_plot.h"
#include "contrast/limit_moves.h"
#include "contrast/readouts.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace contrast {

namespace {

// The readouts of every mode but masking are the linear stretch's.
HistogramMode screen_mode(const HistogramItems& context) {
    return context.mode == HistogramMode::MASK_RANGE ? HistogramMode::MASK_RANGE : HistogramMode::LINEAR_STRETCH;
}

}  // namespace

void draw_limit_readouts(const HistogramItems& context) {
    draw_readouts(screen_mode(context), 0, 0, context.left_limit(), context.right_limit(), context.record.limits);
}

// Readouts go by context.mode while bars and help go by loop.mode, so the two have to name the
// same screen.
int run_limit_screen(HistogramItems& context, const LimitScreenLoop& loop) {
    assert(loop.handle_key != nullptr && "a limit screen decides its own ending");
    refresh_histogram(context);
    open_plot_screen(context.cache.bar_heights, context.display.row_offsets);
    reset_limits(context.left_limit(), context.right_limit(), context.record.limits);
    draw_limit_readouts(context);
    // Limits are indices from 1 and bars are values from 0: left limit 1 is bar 0, right limit 256
    // is bar 255.
    draw_bar(0, context.cache.bar_heights, LEFT_LIMIT_BAR, context.display.row_offsets);
    // The mask range starts with its right limit on the plot's last bar, unmarked.
    if (loop.mode == HistogramMode::LINEAR_STRETCH)
        draw_bar(255, context.cache.bar_heights, RIGHT_LIMIT_BAR, context.display.row_offsets);

    const LimitScreen screen{.mode = loop.mode,
                             .bar_heights = context.cache.bar_heights,
                             .percentages = context.record.percentages,
                             .row_offsets = context.display.row_offsets};
    for (;;) {
        const int key = ui::read_key(ui::KeyFilter::LIMITS);
        ui::apply_palette(ui::STANDARD_TEXT_PALETTE);
        if (is_limit_key(key)) {
            move_limit(screen, key, context.left_limit(), context.right_limit(), context.record.limits);
            continue;
        }
        if (key == ui::KEY_H) {
            run_help_sequence(loop.help_page, loop.mode, context.display.palette);
            // The limits are not reset, so the plot comes back with the ranges chosen before help.
            draw_limit_plot(context.left_limit(), context.right_limit(), context.cache.bar_heights,
                            context.display.row_offsets);
            draw_limit_readouts(context);
            continue;
        }
        // False keeps the screen open, as when the overlay question is cancelled or Space has
        // shown the stretch.
        if (loop.handle_key(context, key)) return key;
    }
}

}  // namespace contrast
