// The limit screen of radiometric masking: the two ranges of mask values that
// will be blanked, 0 ... l-1 and r+1 ... 255.
#include "contrast/histogram_context.h"
#include "contrast/histogram_plot.h"
#include "contrast/limit_moves.h"
#include "contrast/readouts.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace contrast {

namespace {

void draw_mask_readouts(const HistogramContext& context) {
    draw_readouts(HistogramMode::MASK_RANGE, 0, 0, context.left_limit, context.right_limit, context.record.limits);
}

void redraw_after_help(HistogramContext& context) {
    draw_limit_plot(context.left_limit, context.right_limit, context.bar_heights, context.row_offsets);
    draw_mask_readouts(context);
}

}  // namespace

void run_mask_range(HistogramContext& context) {
    refresh_histogram(context);
    open_plot_screen(context.bar_heights, context.row_offsets);
    reset_limits(context.left_limit, context.right_limit, context.record.limits);
    draw_mask_readouts(context);
    draw_bar(0, context.bar_heights, LEFT_LIMIT_BAR, context.row_offsets);

    const LimitScreen screen{HistogramMode::MASK_RANGE, context.bar_heights, context.record.percentages,
                             context.row_offsets};
    for (;;) {
        int key = 0;
        ui::read_key(3, key);
        ui::apply_palette(ui::STANDARD_TEXT_PALETTE);
        if (is_limit_key(key)) {
            move_limit(screen, key, context.left_limit, context.right_limit, context.record.limits);
            continue;
        }
        switch (key) {
            case ui::KEY_ENTER:
            case ui::KEY_ESC:
                // The caller learns from the mode variable how the screen ended.
                context.mode = static_cast<int16_t>(key);
                return;
            case ui::KEY_H:
                run_help_sequence(46, HistogramMode::MASK_RANGE, context.palette);
                redraw_after_help(context);
                break;
            default:
                // Space is accepted here and does nothing.
                break;
        }
    }
}

}  // namespace contrast
