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
constexpr int16_t PAGE_1_NO_WAIT = 11;

ScattergramItems scattergram_items(OperationItems& items) {
    MultiImageItems& s = items.shared;
    return ScattergramItems{s.store,       items.second_file, s.view,           s.dimensions,
                            s.row_offsets, items.first_line,  items.second_line};
}

// A box picked with the markers; false when the user left without one.
bool select_box(MultiImageItems& s, view::SelectionMode mode, image::SelectionBox& box) {
    bool selected = false;
    const auto kind = static_cast<int16_t>(mode);
    view::SelectionItems selection{s.store, s.view, s.row_offsets, box, selected, kind, s.palette, s.dimensions, s.LUT};
    view::select_with_markers(selection);
    return selected;
}

}  // namespace

AfterOperation run_ratioing(pc::Dos& dos, OperationItems& items) {
    MultiImageItems& s = items.shared;
    // The whole image, numerator up and denominator across, on page 1.
    const image::SelectionBox whole{s.view.xo, static_cast<int16_t>(s.view.yo + 1),
                                    static_cast<int16_t>(s.view.xo + s.dimensions.pixels - 1),
                                    static_cast<int16_t>(s.view.yo + s.dimensions.lines)};
    // A separate-header file is read from the record of the first selected line,
    // whatever the first number of its header says.
    SecondFile from_first_line = items.second_file;
    from_first_line.header_value = s.load_selection.first_line;
    ScattergramItems plot{s.store,       from_first_line,  s.view,           s.dimensions,
                          s.row_offsets, items.first_line, items.second_line};
    if (!draw_scattergram(dos, plot, 1, whole, AxisAssignment::FIRST_UP).done()) {
        report_open_error(MultiImageOperation::BAND_RATIOING);
        return AfterOperation::MENU;
    }
    image::SelectionBox box = RATIO_START_BOX;
    if (!select_box(s, view::SelectionMode::SELECT_PLOT_BOX, box)) return AfterOperation::MENU;
    const RatioScaling scaling = ratio_scaling(box.x1, box.y1, box.x2, box.y2);

    ui::put_text(0, "Processing data please wait for bell.", 23, 22, 41, 0x0100 | 46);
    EngineLines lines{s.store, items.second_file, s.load_selection, s.dimensions, s.line_buffer, items.second_line};
    if (!ratio_engine(dos, lines, scaling).done()) {
        report_open_error(MultiImageOperation::BAND_RATIOING);
        return AfterOperation::MENU;
    }
    s.histogram_key.first_line = -1;
    ui::bell();
    return AfterOperation::MAIN_LOOP;
}

AfterOperation run_scattergram(pc::Dos& dos, OperationItems& items) {
    MultiImageItems& s = items.shared;
    if (!s.image_displayed) {
        ui::set_video_mode(ui::MODE_EGA);
        const view::DisplayItems display{s.store,           s.view,        s.row_offsets, s.LUT,        s.palette,
                                         s.exact_placement, s.line_buffer, s.dimensions,  s.bank_lines, PAGE_1_NO_WAIT,
                                         s.image_displayed};
        view::display_image(display);
        s.screen_parity = !s.screen_parity;
        s.image_displayed = true;
    }
    ScattergramItems plot = scattergram_items(items);
    for (;;) {
        if (!select_box(s, view::SelectionMode::SELECT_IMAGE_BOX, s.selection_box)) return AfterOperation::MENU;
        if (!draw_scattergram(dos, plot, 0, s.selection_box, AxisAssignment::FIRST_ACROSS).done()) {
            report_open_error(MultiImageOperation::SCATTERGRAM);
            return AfterOperation::MENU;
        }
        ui::bell();
        int key = 0;
        ui::read_key(0, key);
        if (key == ui::KEY_ESC) return AfterOperation::MENU;
    }
}

AfterOperation run_toggle(pc::Dos& dos, OperationItems& items) {
    MultiImageItems& s = items.shared;
    ToggleItems toggle{s.store,   items.second_file, s.load_selection, s.view,       s.row_offsets, s.LUT,
                       s.palette, s.exact_placement, s.line_buffer,    s.dimensions, s.bank_lines};
    if (!page_toggle(dos, toggle).done()) {
        report_open_error(MultiImageOperation::PAGE_TOGGLE);
        return AfterOperation::MENU;
    }
    return AfterOperation::MAIN_LOOP;
}

}  // namespace multi
