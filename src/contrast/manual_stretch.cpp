#include "contrast/manual_stretch.h"

#include "contrast/histogram_plot.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace contrast {

void run_manual_stretch(HistogramItems& context) {
    ManualStretchState& manual = context.record.manual;
    refresh_histogram(context);
    // The image's palette first, so that a grey ramp reaches the colour table
    // the legend is shown through; then the text colours for the plot.
    ui::apply_palette(context.display.palette);
    open_plot_screen(context.cache.bar_heights, context.display.row_offsets);
    context.left_limit() = 1;
    context.right_limit() = 256;
    manual.selection = 1;
    draw_manual_extras(context);

    ui::apply_palette(context.display.palette);
    ui::apply_palette(ui::STANDARD_TEXT_PALETTE);
    manual.pending.fill(TRANSPARENT_ENTRY);
    manual.bar_colours.fill(PLAIN_BAR[1]);
    manual.working = context.display.LUT.file_bytes();
    manual.boundary_index = 1;
    // Without any colour change in the LUT the cursor starts on value 0.
    manual.cursor = manual.boundaries.count > 0 ? manual.boundaries.entries[0] : int16_t{1};
    manual.enter_count = 0;
    draw_cursor_marks(context);

    for (;;) {
        if (handle_manual_key(context, ui::read_key(ui::KeyFilter::MANUAL_STRETCH))) return;
    }
}

}  // namespace contrast
