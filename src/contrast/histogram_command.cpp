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
    if (mode == HistogramMode::MANUAL_STRETCH) ui::apply_palette(palette);
    if (mode == HistogramMode::MASK_RANGE) ui::apply_palette(ui::STANDARD_TEXT_PALETTE);
}

void display_through(const HistogramContext& context, const image::Lut& table) {
    const image::PageSelector page_selector = image::PageSelector::PAGE_1_THEN_KEY;
    const bool image_displayed = true;
    const view::DisplayItems items{.store = context.store,
                                   .view = context.image.view,
                                   .row_offsets = context.display.row_offsets,
                                   .LUT = table,
                                   .palette = context.display.palette,
                                   .exact_placement = context.display.exact_placement,
                                   .line_buffer = context.image.line_buffer,
                                   .dimensions = context.image.dimensions,
                                   .bank_lines = context.image.bank_lines,
                                   .page_selector = page_selector,
                                   .image_displayed = image_displayed};
    view::display_image(items);
}

void histogram_command(HistogramItems& items) {
    HistogramContext& context = items;
    switch (static_cast<HistogramMode>(items.mode)) {
        case HistogramMode::HISTOGRAM_VIEW:
            run_histogram_view(context);
            return;
        case HistogramMode::LINEAR_STRETCH:
            run_linear_stretch(context);
            return;
        case HistogramMode::EQUALISATION:
            run_equalisation(context);
            return;
        case HistogramMode::MANUAL_STRETCH:
            run_manual_stretch(context);
            return;
        case HistogramMode::MASK_RANGE:
            run_mask_range(context);
            return;
    }
    assert(false && "histogram_command takes the mode codes 5, 17, 18, 19 and -1");
}

}  // namespace contrast
