#include "contrast/linear_stretch.h"

#include <cassert>

#include "contrast/histogram_context.h"
#include "contrast/limit_screen.h"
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
            for (int i = 0; i < width; ++i) LUT.set(v++, image::ColourIndex(colour));
        }
    }
    if (!overlay) {
        for (int v = 0; v <= l; ++v) LUT.set(v, image::ColourIndex(0));
        for (int v = r; v <= 255; ++v) LUT.set(v, image::ColourIndex(15));
    }
}

namespace {

constexpr int HELP_PAGE = 30;

// Asks the overlay question and builds the stretch; false when it was cancelled
// (the readouts are back and nothing changed).
bool ask_and_build(HistogramItems& context) {
    OverlayAnswer answer = OverlayAnswer::CANCELLED;
    ask_overlay(OVERLAY_STRETCH_QUESTION, OVERLAY_STRETCH_ANSWER_COLUMN, answer);
    if (answer == OverlayAnswer::CANCELLED) {
        ui::clear_status_rows();
        draw_limit_readouts(context);
        return false;
    }
    build_linear_stretch(answer == OverlayAnswer::OVERLAY, context.left_limit(), context.right_limit(),
                         context.display.LUT);
    return true;
}

// Enter applies the stretch and ends; Space shows it and comes back to the plot.
bool handle_stretch_key(HistogramItems& context, int key) {
    switch (key) {
        case ui::KEY_ENTER:
            if (!ask_and_build(context)) return false;
            display_through(context, context.display.LUT);
            return true;
        case ui::KEY_SPACE:
            if (!ask_and_build(context)) return false;
            display_through(context, context.display.LUT);
            ui::show_page_0();
            ui::clear_status_rows();
            draw_limit_readouts(context);
            ui::apply_palette(ui::STANDARD_TEXT_PALETTE);
            return false;
        case ui::KEY_ESC:
            return true;
        default:
            return false;
    }
}

}  // namespace

void run_linear_stretch(HistogramItems& context) {
    run_limit_screen(
        context, LimitScreenLoop{
                     .mode = HistogramMode::LINEAR_STRETCH, .help_page = HELP_PAGE, .handle_key = handle_stretch_key});
}

}  // namespace contrast
