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

// The second file is a parameter because ratioing plots from an altered copy, while the
// scattergram passes the one in the record. The result only refers to it, so the file must outlive
// the plot.
ScattergramItems scattergram_items(const MultiImageItems& items, const SecondFile& second_file) {
    return {.store = items.store,
            .second_file = second_file,
            .image = items.image,
            .display = items.display,
            .first = items.record.first_line,
            .second = items.record.second_line};
}

// A box picked with the markers; false when the user left without one.
bool select_box(const MultiImageItems& items, view::SelectionMode mode, image::SelectionBox& box) {
    return view::select_with_markers(
        {.store = items.store, .image = items.image, .display = items.display, .selection_box = box, .mode = mode});
}

}  // namespace

// Plots the whole image, lets the user mark a box on the plot and derives the scaling from its
// corners, then rewrites the store with the ratios. Leaving the markers returns to the menu before
// the store is changed.
AfterOperation run_ratioing(pc::Dos& dos, const MultiImageItems& items) {
    // The whole image, numerator up and denominator across, on page 1.
    const image::SelectionBox whole{
        items.image.view.origin_column, static_cast<int16_t>(items.image.view.origin_row + 1),
        static_cast<int16_t>(items.image.view.origin_column + items.image.dimensions.pixels - 1),
        static_cast<int16_t>(items.image.view.origin_row + items.image.dimensions.lines)};
    // A separate-header file is read from the record of the first selected line,
    // whatever the first number of its header says.
    SecondFile from_first_line = items.record.second_file;
    // Only the copy changes; the record keeps the header's own number. With first_line 101,
    // plot_rows starts at record 100, counted from 0.
    from_first_line.header_value = items.image.load_selection.first_line;
    const ScattergramItems plot = scattergram_items(items, from_first_line);
    if (!draw_scattergram(dos, plot, 1, whole, AxisAssignment::FIRST_UP).done()) {
        report_open_error(MultiImageOperation::BAND_RATIOING);
        return AfterOperation::MENU;
    }
    // A local copy, so each ratioing starts from the same box and the user's selection on the
    // image stays untouched.
    image::SelectionBox box = RATIO_START_BOX;
    if (!select_box(items, view::SelectionMode::SELECT_PLOT_BOX, box)) return AfterOperation::MENU;
    const RatioScaling scaling = ratio_scaling(box.x1, box.y1, box.x2, box.y2);

    // The high byte 1 puts the text on page 1, where the plot was drawn.
    ui::put_text(ui::TextCursor::STAYS, "Processing data please wait for bell.", 23, 22, 41, 0x0100 | 46);
    EngineLines lines = engine_lines(items, items.image.line_buffer);
    if (!ratio_engine(dos, lines, scaling).done()) {
        report_open_error(MultiImageOperation::BAND_RATIOING);
        return AfterOperation::MENU;
    }
    // The store now holds ratios, so counts taken from the first image no longer describe it. A
    // failed engine returns earlier, with the image and the cache unchanged.
    items.histogram_cache.invalidate();
    ui::bell();
    return AfterOperation::MAIN_LOOP;
}

AfterOperation run_scattergram(pc::Dos& dos, const MultiImageItems& items) {
    // The box is picked on the image itself, so it must be on the screen first; loading the first
    // image cleared this flag.
    if (!items.image.image_displayed) {
        ui::set_video_mode(ui::MODE_EGA);
        view::display_image({.store = items.store,
                             .image = items.image,
                             .display = items.display,
                             .page_selector = image::PageSelector::PAGE_1});
        items.display.note_pages_cleared();
        items.image.image_displayed = true;
    }
    const ScattergramItems plot = scattergram_items(items, items.record.second_file);
    // Each round picks a box on the image and plots it on page 0. The image survives on page 1, so
    // the next round need not draw it again. Escape after a plot, or leaving the markers, ends the
    // loop.
    for (;;) {
        // The box lives in the shared selection, so it carries over from one round to the next and
        // remains after the command.
        if (!select_box(items, view::SelectionMode::SELECT_IMAGE_BOX, items.selection.selection_box))
            return AfterOperation::MENU;
        if (!draw_scattergram(dos, plot, 0, items.selection.selection_box, AxisAssignment::FIRST_ACROSS).done()) {
            report_open_error(MultiImageOperation::SCATTERGRAM);
            return AfterOperation::MENU;
        }
        ui::bell();
        const int key = ui::read_key(ui::KeyFilter::ANY_KEY);
        if (key == ui::KEY_ESC) return AfterOperation::MENU;
    }
}

AfterOperation run_toggle(pc::Dos& dos, const MultiImageItems& items) {
    const ToggleItems toggle{
        .store = items.store, .image = items.image, .display = items.display, .record = items.record};
    // A failure goes back to the menu with a message; otherwise the main loop takes over, with the
    // second image in the store.
    if (!page_toggle(dos, toggle).done()) {
        report_open_error(MultiImageOperation::PAGE_TOGGLE);
        return AfterOperation::MENU;
    }
    return AfterOperation::MAIN_LOOP;
}

}  // namespace multi
