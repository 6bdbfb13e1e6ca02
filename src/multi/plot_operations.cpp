// Ratioing, the scattergram and the toggle: operations on the graphics screen.
#include "multi/dialog_window.h"
#include "multi/line_engines.h"
#include "multi/operations.h"
#include "multi/page_toggle.h"
#include "multi/scattergram.h"
#include "ui/dialog.h"
#include "ui/screen.h"
#include "view/display.h"
#include "view/marker_selection.h"

namespace multi {

namespace {

// Where the ratio box starts on the plot.
constexpr image::SelectionBox RATIO_START_BOX{291, 131, 370, 200};

ScattergramItems scattergram_items(OperationItems& items) {
    MultiImageItems& shared = items.shared;
    return ScattergramItems{.store = shared.store,
                            .second_file = items.second_file,
                            .view = shared.image.view,
                            .dimensions = shared.image.dimensions,
                            .row_offsets = shared.display.row_offsets,
                            .first = items.first_line,
                            .second = items.second_line};
}

// A box picked with the markers; false when the user left without one.
bool select_box(MultiImageItems& shared, view::SelectionMode mode, image::SelectionBox& box) {
    bool selected = false;
    view::SelectionItems selection{.store = shared.store,
                                   .view = shared.image.view,
                                   .row_offsets = shared.display.row_offsets,
                                   .selection_box = box,
                                   .zoom_selected = selected,
                                   .zoom_kind = mode,
                                   .palette = shared.display.palette,
                                   .dimensions = shared.image.dimensions,
                                   .LUT = shared.display.LUT};
    view::select_with_markers(selection);
    return selected;
}

}  // namespace

AfterOperation run_ratioing(pc::Dos& dos, OperationItems& items) {
    MultiImageItems& shared = items.shared;
    // The whole image, numerator up and denominator across, on page 1.
    const image::SelectionBox whole{
        shared.image.view.origin_column, static_cast<int16_t>(shared.image.view.origin_row + 1),
        static_cast<int16_t>(shared.image.view.origin_column + shared.image.dimensions.pixels - 1),
        static_cast<int16_t>(shared.image.view.origin_row + shared.image.dimensions.lines)};
    // A separate-header file is read from the record of the first selected line,
    // whatever the first number of its header says.
    SecondFile from_first_line = items.second_file;
    from_first_line.header_value = shared.image.load_selection.first_line;
    ScattergramItems plot{.store = shared.store,
                          .second_file = from_first_line,
                          .view = shared.image.view,
                          .dimensions = shared.image.dimensions,
                          .row_offsets = shared.display.row_offsets,
                          .first = items.first_line,
                          .second = items.second_line};
    if (!draw_scattergram(dos, plot, 1, whole, AxisAssignment::FIRST_UP).done()) {
        report_open_error(MultiImageOperation::BAND_RATIOING);
        return AfterOperation::MENU;
    }
    image::SelectionBox box = RATIO_START_BOX;
    if (!select_box(shared, view::SelectionMode::SELECT_PLOT_BOX, box)) return AfterOperation::MENU;
    const RatioScaling scaling = ratio_scaling(box.x1, box.y1, box.x2, box.y2);

    ui::put_text(0, "Processing data please wait for bell.", 23, 22, 41, 0x0100 | 46);
    EngineLines lines{.store = shared.store,
                      .second_file = items.second_file,
                      .selection = shared.image.load_selection,
                      .dimensions = shared.image.dimensions,
                      .first = shared.image.line_buffer,
                      .second = items.second_line};
    if (!ratio_engine(dos, lines, scaling).done()) {
        report_open_error(MultiImageOperation::BAND_RATIOING);
        return AfterOperation::MENU;
    }
    shared.histogram_cache.histogram_key.first_line = -1;
    ui::bell();
    return AfterOperation::MAIN_LOOP;
}

AfterOperation run_scattergram(pc::Dos& dos, OperationItems& items) {
    MultiImageItems& shared = items.shared;
    if (!shared.image.image_displayed) {
        ui::set_video_mode(ui::MODE_EGA);
        const view::DisplayItems display{.store = shared.store,
                                         .view = shared.image.view,
                                         .row_offsets = shared.display.row_offsets,
                                         .LUT = shared.display.LUT,
                                         .palette = shared.display.palette,
                                         .exact_placement = shared.display.exact_placement,
                                         .line_buffer = shared.image.line_buffer,
                                         .dimensions = shared.image.dimensions,
                                         .bank_lines = shared.image.bank_lines,
                                         .page_selector = image::PageSelector::PAGE_1,
                                         .image_displayed = shared.image.image_displayed};
        view::display_image(display);
        shared.display.screen_parity = !shared.display.screen_parity;
        shared.image.image_displayed = true;
    }
    ScattergramItems plot = scattergram_items(items);
    for (;;) {
        if (!select_box(shared, view::SelectionMode::SELECT_IMAGE_BOX, shared.selection.selection_box))
            return AfterOperation::MENU;
        if (!draw_scattergram(dos, plot, 0, shared.selection.selection_box, AxisAssignment::FIRST_ACROSS).done()) {
            report_open_error(MultiImageOperation::SCATTERGRAM);
            return AfterOperation::MENU;
        }
        ui::bell();
        int key = 0;
        ui::read_key(ui::KeyFilter::ANY_KEY, key);
        if (key == ui::KEY_ESC) return AfterOperation::MENU;
    }
}

AfterOperation run_toggle(pc::Dos& dos, OperationItems& items) {
    MultiImageItems& shared = items.shared;
    ToggleItems toggle{.store = shared.store,
                       .second_file = items.second_file,
                       .selection = shared.image.load_selection,
                       .view = shared.image.view,
                       .row_offsets = shared.display.row_offsets,
                       .LUT = shared.display.LUT,
                       .palette = shared.display.palette,
                       .exact_placement = shared.display.exact_placement,
                       .line_buffer = shared.image.line_buffer,
                       .dimensions = shared.image.dimensions,
                       .bank_lines = shared.image.bank_lines,
                       .second_shown = shared.record.second_shown};
    if (!page_toggle(dos, toggle).done()) {
        report_open_error(MultiImageOperation::PAGE_TOGGLE);
        return AfterOperation::MENU;
    }
    return AfterOperation::MAIN_LOOP;
}

}  // namespace multi
