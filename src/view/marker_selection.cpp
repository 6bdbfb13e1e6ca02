// The selection tool: marker A with the arrows, marker B with the arrows under
// Scroll Lock, 20-pixel steps under Caps Lock; Space runs the mode's action.
#include "view/marker_selection.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "ui/dialog.h"
#include "ui/screen.h"
#include "view/arrow_steps.h"
#include "view/box_confirmation.h"
#include "view/display.h"
#include "view/marker.h"
#include "view/readout_panel.h"
#include "view/transect.h"
#include "view/zoom_limits.h"

namespace view {

namespace {

constexpr int IMAGE_PAGE = 1;
constexpr int CAPS_STEP = 20;
constexpr int HELP_PAGE_BASE = 31;
constexpr int X_LIMIT_COLUMN = 25;
constexpr int Y_LIMIT_COLUMN = 53;

// The plot of the multi-image commands: 256 x 256 from column 191, row 32.
constexpr image::ViewRecord PLOT_AREA{1, 256, 1, 256, 191, 31, 0, 0};

// The zoom box's limit fields and the box size they were last written for.
struct LimitFields {
    int width_px = 0;
    int height_px = 0;
};

void draw_limit_fields(LimitFields& fields, const Marker& a, const Marker& b) {
    draw_panel_frame(IMAGE_PAGE, 10, 29);
    draw_panel_frame(IMAGE_PAGE, 38, 57);
    write_panel_text(IMAGE_PAGE, "X-Zoom up to   1", 12);
    write_panel_text(IMAGE_PAGE, "Y-Zoom up to   1", 40);
    fields.width_px = b.position.x - a.position.x + 1;
    fields.height_px = b.position.y - a.position.y + 1;
    write_panel_number(IMAGE_PAGE, fields.width_px < 1 ? 0 : x_zoom_limit(fields.width_px), X_LIMIT_COLUMN);
    write_panel_number(IMAGE_PAGE, fields.height_px < 1 ? 0 : y_zoom_limit(fields.height_px), Y_LIMIT_COLUMN);
}

// Only the field of the dimension that changed is written; a box of 6 pixels or
// less that way cannot be confirmed and shows 0.
void update_limit_fields(LimitFields& fields, const Marker& a, const Marker& b) {
    const int h = b.position.y - a.position.y + 1;
    if (h != fields.height_px) {
        fields.height_px = h;
        write_panel_number(IMAGE_PAGE, a.position.y + 5 < b.position.y ? y_zoom_limit(h) : 0, Y_LIMIT_COLUMN);
        return;
    }
    const int w = b.position.x - a.position.x + 1;
    if (w != fields.width_px) {
        fields.width_px = w;
        write_panel_number(IMAGE_PAGE, a.position.x + 5 < b.position.x ? x_zoom_limit(w) : 0, X_LIMIT_COLUMN);
    }
}

// B is always drawn over A. Moving A takes B away first and puts it back after,
// so that each marker's saved colours are what lies under it and taking both
// away leaves the picture as it was, even where their arms cross.
bool move_marker_under(Marker& lower, Marker& upper, const image::ViewRecord& view,
                       const image::RowOffsets& row_offsets) {
    if (!check_marker_position(view, lower.position, lower.drawn)) {
        ui::bell();
        return false;
    }
    remove_marker(upper, row_offsets);
    remove_marker(lower, row_offsets);
    place_marker(lower, row_offsets);
    place_marker(upper, row_offsets);
    return true;
}

void remove_both(const Marker& a, const Marker& b, const image::RowOffsets& row_offsets) {
    remove_marker(b, row_offsets);
    remove_marker(a, row_offsets);
}

image::SelectionBox box_of(const Marker& a, const Marker& b) {
    return {a.position.x, a.position.y, b.position.x, b.position.y};
}

}  // namespace

bool select_with_markers(const SelectionItems& items) {
    bool accepted = false;
    const SelectionMode mode = items.mode;
    image::ViewRecord& view = items.image.view;
    const image::RowOffsets& row_offsets = items.display.row_offsets;
    const bool transect_mode = mode == SelectionMode::SELECT_TRANSECT;

    Marker a;
    Marker b;
    a.position = {items.selection_box.x1, items.selection_box.y1};
    b.position = {items.selection_box.x2, items.selection_box.y2};
    a.shape = b.shape = transect_mode ? MarkerShape::CROSS : MarkerShape::CORNER;
    a.direction = MarkerDirection::FORWARD;
    b.direction = MarkerDirection::MIRRORED;
    a.page = b.page = IMAGE_PAGE;

    ui::set_video_mode_keep(ui::MODE_EGA);
    ui::show_page_1();
    ui::apply_palette(items.display.palette);

    LimitFields limit_fields;
    if (mode == SelectionMode::SELECT_ZOOM) draw_limit_fields(limit_fields, a, b);
    const image::ViewRecord saved_view = view;
    if (mode == SelectionMode::SELECT_PLOT_BOX) {
        view.first_line = PLOT_AREA.first_line;
        view.last_line = PLOT_AREA.last_line;
        view.first_pixel = PLOT_AREA.first_pixel;
        view.last_pixel = PLOT_AREA.last_pixel;
        view.window_column = PLOT_AREA.window_column;
        view.window_row = PLOT_AREA.window_row;
    }

    place_marker(a, row_offsets);
    place_marker(b, row_offsets);

    const TransectItems transect_items{.store = items.store, .image = items.image, .display = items.display};
    int16_t transect_count = 0;
    for (bool finished = false; !finished;) {
        const int key = ui::read_key_ext(ui::ExtKeyFilter::MARKERS);
        if (key == ui::KEY_H) {
            help_over_graphics(static_cast<int>(mode) + HELP_PAGE_BASE, items.display.palette);
        } else if (key == ui::KEY_ESC) {
            remove_both(a, b, row_offsets);
            finished = true;
        } else if (key == ui::KEY_SPACE) {
            SelectionOutcome outcome = SelectionOutcome::CONTINUE;
            if (transect_mode) {
                const int d = std::max(std::abs(a.position.x - b.position.x), std::abs(a.position.y - b.position.y));
                outcome = transect_step(transect_items, a.position, b.position, d, transect_count);
            } else {
                outcome = confirm_box(box_of(a, b), row_offsets, items.display.palette);
            }
            if (outcome != SelectionOutcome::CONTINUE) {
                remove_both(a, b, row_offsets);
                accepted = outcome == SelectionOutcome::ACCEPTED;
                items.selection_box = box_of(a, b);
                finished = true;
            }
        } else {
            const ArrowStep step = arrow_step(key);
            Marker& moved = step.scroll ? b : a;
            const int length = step.caps ? CAPS_STEP : 1;
            moved.position.x = static_cast<int16_t>(moved.position.x + step.dx * length);
            moved.position.y = static_cast<int16_t>(moved.position.y + step.dy * length);
            if (step.scroll) {
                move_marker(b, view, row_offsets);
            } else {
                move_marker_under(a, b, view, row_offsets);
            }
            if (mode == SelectionMode::SELECT_ZOOM) update_limit_fields(limit_fields, a, b);
        }
    }

    ui::clear_status_rows();
    if (mode == SelectionMode::SELECT_PLOT_BOX) view = saved_view;
    return accepted;
}

}  // namespace view
