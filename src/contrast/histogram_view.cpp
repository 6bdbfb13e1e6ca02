// Histogram inspection: the plot, a cursor over the 256 values with its count,
// and the five statistics.
#include "contrast/histogram_context.h"
#include "contrast/histogram_plot.h"
#include "contrast/readouts.h"
#include "contrast/statistics.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace contrast {

namespace {

// Draws on top of a finished plot, so it has to run after the bars. The cursor indexes the
// histogram directly and must stay within 0 ... 255.
void draw_view_extras(HistogramItems& context) {
    const int cursor = context.record.view_cursor;
    draw_readouts(HistogramMode::HISTOGRAM_VIEW, cursor, context.cache.histogram[cursor], context.left_limit(),
                  context.right_limit(), context.record.limits);
    draw_bar(cursor, context.cache.bar_heights, CURSOR_BAR, context.display.row_offsets);
    // A recount in refresh_histogram clears statistics_valid, which marks the stored statistics as
    // belonging to an older histogram.
    compute_statistics(context.cache.histogram, view_pixel_count(context.image.view), context.display.row_offsets,
                       context.cache.statistics_valid, context.record.statistics);
}

// Steps the cursor without redrawing the plot: just the old and the new bar are painted. At 255 a
// step of 1 gives 256, which rings the bell and leaves the cursor where it was.
void move_cursor(HistogramItems& context, int step) {
    int16_t& cursor = context.record.view_cursor;
    const int next = cursor + step;
    if (next < 0 || next > 255) {
        ui::bell();
        return;
    }
    // cursor refers to the record itself, so the old bar is repainted before the assignment below
    // loses its position.
    draw_bar(cursor, context.cache.bar_heights, PLAIN_BAR, context.display.row_offsets);
    cursor = static_cast<int16_t>(next);
    draw_bar(cursor, context.cache.bar_heights, CURSOR_BAR, context.display.row_offsets);
    write_cursor_readout(cursor, context.cache.histogram[cursor]);
}

}  // namespace

void run_histogram_view(HistogramItems& context) {
    refresh_histogram(context);
    open_plot_screen(context.cache.bar_heights, context.display.row_offsets);
    // No key here moves a limit, yet the pair in use goes back to the full range, so limits chosen
    // earlier are not kept.
    context.left_limit() = 1;
    context.right_limit() = 256;
    context.record.view_cursor = 0;
    draw_view_extras(context);

    for (;;) {
        const int key = ui::read_key_ext(ui::ExtKeyFilter::HISTOGRAM_CURSOR);
        switch (key) {
            case ui::KEY_RIGHT:
                move_cursor(context, 1);
                break;
            case ui::KEY_LEFT:
                move_cursor(context, -1);
                break;
            case ui::KEY_H: {
                run_help_sequence(29, HistogramMode::HISTOGRAM_VIEW, context.display.palette);
                // Nothing is recounted or recomputed: the redraw shows what was there.
                PlotColouring colouring{};
                plain_colouring(colouring);
                ui::set_write_mode_2();
                draw_histogram_plot(colouring, context.cache.bar_heights, context.display.row_offsets);
                // Help leaves view_cursor alone, so a cursor at 40 comes back at 40.
                draw_view_extras(context);
                break;
            }
            case ui::KEY_ESC:
                return;
            default:
                break;
        }
    }
}

}  // namespace contrast
