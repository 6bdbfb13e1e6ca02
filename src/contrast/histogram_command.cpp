/*
 * Routes a histogram call to the screen for its mode and holds two helpers that screens share. One
 * shows a help page in text mode, the other shows the view through a colour table. Neither brings
 * the plot back, so a screen that carries on afterwards redraws it or returns to page 0 itself.
 */
#include "contrast/histogram_command.h"

#include <cassert>

#include "contrast/histogram_context.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/screen.h"
#include "view/display.h"

namespace contrast {

void run_help_sequence(int help_page, HistogramMode mode, const ui::PaletteRecord& palette) {
    ui::set_video_mode_keep(ui::MODE_TEXT);
    const bool own_palette = mode == HistogramMode::MANUAL_STRETCH || mode == HistogramMode::MASK_RANGE;
    if (own_palette) ui::apply_palette(ui::STANDARD_TEXT_PALETTE);
    ui::show_text_cursor(false);
    ui::show_help_screen(help_page);
    ui::set_video_mode_keep(ui::MODE_EGA);
    // Manual stretch gets the caller's palette back, while mask range stays on the standard one;
    // the other modes ignore the argument.
    if (mode == HistogramMode::MANUAL_STRETCH) ui::apply_palette(palette);
    if (mode == HistogramMode::MASK_RANGE) ui::apply_palette(ui::STANDARD_TEXT_PALETTE);
}

void display_through(const HistogramItems& context, const image::Lut& table) {
    view::display_image({.store = context.store,
                         .image = context.image,
                         .display = context.display,
                         .LUT = &table,
                         .page_selector = image::PageSelector::PAGE_1_THEN_KEY});
}

int histogram_command(const HistogramItems& items) {
    // The copy is shallow: its references still reach the caller's session, cache and record, so
    // what a screen changes there outlasts this call.
    HistogramItems context = items;
    switch (items.mode) {
        case HistogramMode::HISTOGRAM_VIEW:
            run_histogram_view(context);
            return 0;
        case HistogramMode::LINEAR_STRETCH:
            run_linear_stretch(context);
            return 0;
        case HistogramMode::EQUALISATION:
            run_equalisation(context);
            return 0;
        case HistogramMode::MANUAL_STRETCH:
            run_manual_stretch(context);
            return 0;
        case HistogramMode::MASK_RANGE:
            return run_mask_range(context);
    }
    assert(false && "histogram_command takes the mode codes 5, 17, 18, 19 and -1");
    return 0;
}

}  // namespace contrast
