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
    MultiImageItems& s = items.shared;
    return ScattergramItems{.store = s.store,
                            .second_file = items.second_file,
                            .view = s.view,
                            .dimensions = s.dimensions,
                            .row_offsets = s.row_offsets,
                            .first = items.first_line,
                            .second = items.second_line};
}

// A box picked with the markers; false when the user left without one.
bool select_box(MultiImageItems& s, view::SelectionMode mode, image::SelectionBox& box) {
    bool selected = false;
    view::SelectionItems selection{.store = s.store,
                                   .view = s.view,
                                   .row_offsets = s.row_offsets,
                                   .selection_box = box,
                                   .zoom_selected = selected,
                                   .zoom_kind = mode,
                                   .palette = s.palette,
                                   .dimensions = s.dimensions,
                                   .LUT = s.LUT};
    view::select_with_markers(selection);
    return selected;
}

}  // namespace

AfterOperation run_ratioing(OperationItems& items) {
    MultiImageItems& s = items.shared;
    // The whole image, numerator up and denominator across, on page 1.
    const image::SelectionBox whole{s.view.origin_column, static_cast<int16_t>(s.view.origin_row + 1),
                                    static_cast<int16_t>(s.view.origin_column + s.dimensions.pixels - 1),
                                    static_cast<int16_t>(s.view.origin_row + s.dimensions.lines)};
    // A separate-header file is read from the record of the first selected line,
    // whatever the first number of its header says.
    SecondFile from_first_line = items.second_file;
    from_first_line.header_value = s.load_selection.first_line;
    ScattergramItems plot{.store = s.store,
                          .second_file = from_first_line,
                          .view = s.view,
                          .dimensions = s.dimensions,
                          .row_offsets = s.row_offsets,
                          .first = items.first_line,
                          .second = items.second_line};
    pc::DosError error = pc::DosError::NONE;
    draw_scattergram(plot, 1, whole, AxisAssignment::FIRST_UP, error);
    if (error != pc::DosError::NONE) {
        report_open_error(MultiImageOperation::BAND_RATIOING);
        return AfterOperation::MENU;
    }
    image::SelectionBox box = RATIO_START_BOX;
    if (!select_box(s, view::SelectionMode::SELECT_PLOT_BOX, box)) return AfterOperation::MENU;
    const RatioScaling scaling = ratio_scaling(box.x1, box.y1, box.x2, box.y2);

    ui::put_text(0, "Processing data please wait for bell.", 23, 22, 41, 0x0100 | 46);
    EngineLines lines{.store = s.store,
                      .second_file = items.second_file,
                      .selection = s.load_selection,
                      .dimensions = s.dimensions,
                      .first = s.line_buffer,
                      .second = items.second_line};
    int lines_out = 0;
    int pixels_out = 0;
    ratio_engine(lines, scaling, lines_out, pixels_out, error);
    if (error != pc::DosError::NONE) {
        report_open_error(MultiImageOperation::BAND_RATIOING);
        return AfterOperation::MENU;
    }
    s.histogram_key.first_line = -1;
    ui::bell();
    return AfterOperation::MAIN_LOOP;
}

AfterOperation run_scattergram(OperationItems& items) {
    MultiImageItems& s = items.shared;
    if (!s.image_displayed) {
        ui::set_video_mode(ui::MODE_EGA);
        const view::DisplayItems display{.store = s.store,
                                         .view = s.view,
                                         .row_offsets = s.row_offsets,
                                         .LUT = s.LUT,
                                         .palette = s.palette,
                                         .exact_placement = s.exact_placement,
                                         .line_buffer = s.line_buffer,
                                         .dimensions = s.dimensions,
                                         .bank_lines = s.bank_lines,
                                         .page_selector = image::PageSelector::PAGE_1,
                                         .image_displayed = s.image_displayed};
        view::display_image(display);
        s.screen_parity = !s.screen_parity;
        s.image_displayed = true;
    }
    ScattergramItems plot = scattergram_items(items);
    for (;;) {
        if (!select_box(s, view::SelectionMode::SELECT_IMAGE_BOX, s.selection_box)) return AfterOperation::MENU;
        pc::DosError error = pc::DosError::NONE;
        draw_scattergram(plot, 0, s.selection_box, AxisAssignment::FIRST_ACROSS, error);
        if (error != pc::DosError::NONE) {
            report_open_error(MultiImageOperation::SCATTERGRAM);
            return AfterOperation::MENU;
        }
        ui::bell();
        int key = 0;
        ui::read_key(ui::KeyFilter::ANY_KEY, key);
        if (key == ui::KEY_ESC) return AfterOperation::MENU;
    }
}

AfterOperation run_toggle(OperationItems& items) {
    MultiImageItems& s = items.shared;
    ToggleItems toggle{.store = s.store,
                       .second_file = items.second_file,
                       .selection = s.load_selection,
                       .view = s.view,
                       .row_offsets = s.row_offsets,
                       .LUT = s.LUT,
                       .palette = s.palette,
                       .exact_placement = s.exact_placement,
                       .line_buffer = s.line_buffer,
                       .dimensions = s.dimensions,
                       .bank_lines = s.bank_lines};
    pc::DosError error = pc::DosError::NONE;
    page_toggle(toggle, error);
    if (error != pc::DosError::NONE) {
        report_open_error(MultiImageOperation::PAGE_TOGGLE);
        return AfterOperation::MENU;
    }
    return AfterOperation::MAIN_LOOP;
}

}  // namespace multi
