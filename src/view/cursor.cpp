// The cursor command: a cross over the picture on page 1, with the position,
// value and colour index of the pixel under it.
#include "view/cursor.h"

#include "ui/dialog.h"
#include "ui/screen.h"
#include "view/arrow_steps.h"
#include "view/display.h"
#include "view/marker.h"
#include "view/readout_panel.h"

namespace view {

namespace {

constexpr int CURSOR_PAGE = 1;
constexpr int CURSOR_HELP_PAGE = 45;
constexpr int CAPS_STEP = 20;

// The screen-to-image mapping: 0-based pixel x - origin_column, 0-based line y - origin_row - 1.
void show_readouts(const CursorItems& items, const ScreenPoint& at) {
    const image::ViewRecord& view = items.image.view;
    const int pixel = at.x - view.origin_column;
    const int line = at.y - view.origin_row - 1;
    write_readouts(CURSOR_PAGE, pixel + 1, line + 1, pixel_value(items.store, items.image.dimensions, line, pixel),
                   items.display.LUT);
}

}  // namespace

image::CursorMode run_cursor(const CursorItems& items) {
    ui::set_video_mode_keep(ui::MODE_EGA);
    ui::show_page_1();
    ui::apply_palette(items.display.palette);

    Marker marker;
    marker.page = CURSOR_PAGE;
    marker.position = {items.selection_box.x1, items.selection_box.y1};
    draw_readout_panel(CURSOR_PAGE);
    show_readouts(items, marker.position);
    // Placing the marker also sets marker.drawn and the saved colours, which the first move or
    // removal relies on.
    place_marker(marker, items.display.row_offsets);

    for (;;) {
        const int key = ui::read_key_ext(ui::ExtKeyFilter::CURSOR);
        if (key == ui::KEY_ESC || key == ui::KEY_ENTER) {
            remove_marker(marker, items.display.row_offsets);
            ui::clear_status_rows();
            // Esc leaves selection_box as it was; only Enter stores the position.
            if (key == ui::KEY_ESC) return image::CursorMode::LEFT;
            items.selection_box.x1 = marker.drawn.x;
            items.selection_box.y1 = marker.drawn.y;
            return items.mode;
        }
        if (key == ui::KEY_H) {
            // In the other modes H shows no help and merely rewrites the readouts.
            if (items.mode == image::CursorMode::FROM_MENU || items.mode == image::CursorMode::VGA_CENTRE)
                help_over_graphics(CURSOR_HELP_PAGE, items.display.palette);
        } else {
            const ArrowStep step = arrow_step(key);
            const int length = step.caps ? CAPS_STEP : 1;
            // A step is taken whole or not at all: with the window starting at column 0, a
            // 20-pixel step left from x = 15 is refused and the marker stays at 15, not at 0.
            marker.position.x = static_cast<int16_t>(marker.position.x + step.dx * length);
            marker.position.y = static_cast<int16_t>(marker.position.y + step.dy * length);
            // The result can be ignored, because a refused move has already set the coordinate
            // back, so the readouts below match the marker on screen.
            move_marker(marker, items.image.view, items.display.row_offsets);
        }
        show_readouts(items, marker.position);
    }
}

}  // namespace view
