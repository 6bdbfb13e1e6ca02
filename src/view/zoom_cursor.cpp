// The cursor on the enlarged box: one source pixel is X screen pixels across and
// Y down, and the cross cannot leave the box.
#include "ui/dialog.h"
#include "ui/screen.h"
#include "view/arrow_steps.h"
#include "view/marker.h"
#include "view/readout_panel.h"
#include "view/zoom.h"

namespace view {

namespace {

constexpr int ZOOM_PAGE = 0;
constexpr int CAPS_STEP = 10;

// Image position: 0-based column, 1-based line.
struct ImagePoint {
    int column = 0;
    int line = 0;
};

}  // namespace

// Keeps the cross in two coordinate systems, the image position in at and the screen position in
// marker. A step must change both, or the readouts would no longer match the pixel under the
// cross.
void run_zoom_cursor(const ZoomItems& items, const ZoomPlacement& placement) {
    const image::SelectionBox& box = items.selection_box;
    const int c0 = box.x1 - items.image.view.origin_column;
    const int l0 = box.y1 - items.image.view.origin_row;
    const int w = box.x2 - box.x1 + 1;
    const int h = box.y2 - box.y1 + 1;

    ImagePoint at{c0, l0};
    // The last accepted image position, the counterpart of marker.drawn, for undoing a refused
    // step.
    ImagePoint drawn_at = at;
    Marker marker;
    marker.page = ZOOM_PAGE;
    // The middle of the top left enlarged pixel: with X = 4 and byte column 14 that is 2 + 112 =
    // 114.
    marker.position = {static_cast<int16_t>(placement.x_zoom / 2 + 8 * placement.byte_column),
                       static_cast<int16_t>(placement.y_zoom / 2 + placement.start_row)};

    draw_readout_panel(ZOOM_PAGE);
    // The lambda reads at by reference, so each call shows the current place. The column gets + 1
    // for display, while the line is 1-based already and gets - 1 for the store.
    auto show_readouts = [&] {
        const int value = pixel_value(items.store, items.image.dimensions, at.line - 1, at.column);
        write_readouts(ZOOM_PAGE, at.column + 1, at.line, value, items.display.LUT);
    };
    show_readouts();
    place_marker(marker, items.display.row_offsets);

    for (;;) {
        const int key = ui::read_key_ext(ui::ExtKeyFilter::CURSOR);
        if (key == ui::KEY_H) continue;
        if (key == ui::KEY_ESC) {
            remove_marker(marker, items.display.row_offsets);
            ui::clear_status_rows();
            return;
        }
        // Enter moves by nothing: the cross is drawn again where it is.
        const ArrowStep step = arrow_step(key);
        const int length = step.caps ? CAPS_STEP : 1;
        at.column += step.dx * length;
        at.line += step.dy * length;
        marker.position.x = static_cast<int16_t>(marker.position.x + step.dx * length * placement.x_zoom);
        marker.position.y = static_cast<int16_t>(marker.position.y + step.dy * length * placement.y_zoom);
        // A step over the edge is refused whole, not shortened: with columns 5 to 104, ten to the
        // right from 98 leaves the cross at 98 and rings the bell. Both positions were moved
        // before this test, so both are put back.
        if (at.column < c0 || at.column > c0 + w - 1 || at.line < l0 || at.line > l0 + h - 1) {
            at = drawn_at;
            marker.position = marker.drawn;
            ui::bell();
        } else {
            remove_marker(marker, items.display.row_offsets);
            place_marker(marker, items.display.row_offsets);
            drawn_at = at;
        }
        show_readouts();
    }
}

}  // namespace view
