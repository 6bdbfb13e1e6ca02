#include "contrast/linear_stretch.h"

#include <cassert>

#include "contrast/histogram_context.h"
#include "contrast/histogram_plot.h"
#include "contrast/limit_moves.h"
#include "contrast/readouts.h"
#include "contrast/stretch_questions.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace contrast {

void build_linear_stretch(bool overlay, int left_limit, int right_limit, image::Lut& LUT) {
    assert(1 <= left_limit && left_limit < right_limit && right_limit <= 256 && "limits keep 1 <= L < R <= 256");
    const int l = left_limit - 1;
    const int r = right_limit - 1;
    const int n = right_limit - left_limit - 1;
    if (n > 0) {
        // The first n mod 14 colours take one value more than the others.
        const int q = n / 14;
        const int k = n % 14;
        int v = l + 1;
        for (int colour = 1; colour <= 14; ++colour) {
            const int width = colour <= k ? q + 1 : q;
            for (int i = 0; i < width; ++i) LUT[v++] = static_cast<uint8_t>(colour);
        }
    }
    if (!overlay) {
        for (int v = 0; v <= l; ++v) LUT[v] = 0;
        for (int v = r; v <= 255; ++v) LUT[v] = 15;
    }
}

namespace {

void draw_stretch_readouts(const HistogramContext& context) {
    draw_readouts(HistogramMode::LINEAR_STRETCH, 0, 0, context.left_limit, context.right_limit, context.record.limits);
}

// Asks the overlay question and builds the stretch; false when it was cancelled
// (the readouts are back and nothing changed).
bool ask_and_build(HistogramContext& context) {
    OverlayAnswer answer = OverlayAnswer::CANCELLED;
    ask_overlay(OVERLAY_STRETCH_QUESTION, OVERLAY_STRETCH_ANSWER_COLUMN, answer);
    if (answer == OverlayAnswer::CANCELLED) {
        ui::clear_status_rows();
        draw_stretch_readouts(context);
        return false;
    }
    build_linear_stretch(answer == OverlayAnswer::OVERLAY, context.left_limit, context.right_limit, context.LUT);
    return true;
}

void redraw_after_help(HistogramContext& context) {
    draw_limit_plot(context.left_limit, context.right_limit, context.bar_heights, context.row_offsets);
    draw_stretch_readouts(context);
}

}  // namespace

void run_linear_stretch(HistogramContext& context) {
    refresh_histogram(context);
    open_plot_screen(context.bar_heights, context.row_offsets);
    reset_limits(context.left_limit, context.right_limit, context.record.limits);
    draw_stretch_readouts(context);
    draw_bar(0, context.bar_heights, LEFT_LIMIT_BAR, context.row_offsets);
    draw_bar(255, context.bar_heights, RIGHT_LIMIT_BAR, context.row_offsets);

    const LimitScreen screen{HistogramMode::LINEAR_STRETCH, context.bar_heights, context.record.percentages,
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
                if (!ask_and_build(context)) break;
                display_through(context, context.LUT);
                return;
            case ui::KEY_SPACE:
                if (!ask_and_build(context)) break;
                display_through(context, context.LUT);
                ui::show_page_0();
                ui::clear_status_rows();
                draw_stretch_readouts(context);
                ui::apply_palette(ui::STANDARD_TEXT_PALETTE);
                break;
            case ui::KEY_H:
                run_help_sequence(30, HistogramMode::LINEAR_STRETCH, context.palette);
                redraw_after_help(context);
                break;
            case ui::KEY_ESC:
                return;
            default:
                break;
        }
    }
}

}  // namespace contrast
