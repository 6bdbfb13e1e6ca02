// Zoom: the magnifications chosen beside the image on page 1, then the box
// enlarged on page 0 with its own cursor.
#include <algorithm>
#include <array>
#include <cassert>

#include "ui/dialog.h"
#include "ui/screen.h"
#include "view/display.h"
#include "view/readout_panel.h"
#include "view/zoom.h"
#include "view/zoom_limits.h"
#include "view/zoom_lines.h"

namespace view {

namespace {

constexpr int IMAGE_PAGE = 1;
constexpr int ZOOM_PAGE = 0;
constexpr int ZOOM_HELP_PAGE = 34;
constexpr int LUT_BAR_BYTE_COLUMN = 73;
constexpr int LUT_BAR_START_ROW = 288;
// The index into these is 1-based throughout: index 3 shows the digit 4 and means a magnification
// of 1 << 2 = 4.
constexpr std::array<char, 4> X_DIGITS{'1', '2', '4', '8'};
constexpr int X_DIGIT_COLUMN = 31;
constexpr int Y_NUMBER_COLUMN = 57;

// Rounds the limit down to a power of two. A box 100 pixels wide covers 13 bytes, its limit is 76
// / 13 = 5, and index 3 (magnification 4) is the largest offered. A limit of 0, for a box wider
// than 76 bytes, still gives index 1.
int largest_x_index(int x_limit) {
    if (x_limit >= 8) return 4;
    if (x_limit >= 4) return 3;
    if (x_limit >= 2) return 2;
    return 1;
}

void write_x_digit(int index) {
    write_panel_text(IMAGE_PAGE, std::string_view(&X_DIGITS[static_cast<size_t>(index - 1)], 1), X_DIGIT_COLUMN);
}

}  // namespace

// Starts from the largest magnifications that fit and lets the arrow keys change them. placement
// is written only on Enter; after Esc it keeps what the caller put in.
bool choose_magnification(const image::SelectionBox& box, const ui::PaletteRecord& palette, ZoomPlacement& placement) {
    const int w = box.x2 - box.x1 + 1;
    const int h = box.y2 - box.y1 + 1;
    assert(w >= 1 && h >= 1 && "an accepted box");
    const int largest_index = largest_x_index(x_zoom_limit(w));
    // A box higher than 300 rows has a limit of 0, which is raised to 1 so that the original size
    // can still be chosen.
    const int y_limit = std::max(1, y_zoom_limit(h));
    int index = largest_index;
    int y_zoom = y_limit;

    draw_panel_frame(IMAGE_PAGE, 10, 33);
    draw_panel_frame(IMAGE_PAGE, 38, 61);
    write_panel_text(IMAGE_PAGE, "Selected X-Zoom =   ", 12);
    write_x_digit(index);
    write_panel_text(IMAGE_PAGE, "Selected Y-Zoom =   ", 40);
    write_panel_number(IMAGE_PAGE, y_zoom, Y_NUMBER_COLUMN);

    for (;;) {
        const int key = ui::read_key_ext(ui::ExtKeyFilter::MAGNIFICATION);
        switch (key) {
            case ui::KEY_LEFT:
                // Both choices run in a circle between 1 and their limit, so index and y_zoom
                // never leave the valid range. If the limit is 1, the key changes nothing.
                index = index == 1 ? largest_index : index - 1;
                write_x_digit(index);
                break;
            case ui::KEY_RIGHT:
                index = index == largest_index ? 1 : index + 1;
                write_x_digit(index);
                break;
            // With Caps Lock on, the arrow codes are larger by CAPS_LOCK_ADD and change Y instead
            // of X.
            case ui::KEY_LEFT + ui::CAPS_LOCK_ADD:
                y_zoom = y_zoom == 1 ? y_limit : y_zoom - 1;
                write_panel_number(IMAGE_PAGE, y_zoom, Y_NUMBER_COLUMN);
                break;
            case ui::KEY_RIGHT + ui::CAPS_LOCK_ADD:
                y_zoom = y_zoom == y_limit ? 1 : y_zoom + 1;
                write_panel_number(IMAGE_PAGE, y_zoom, Y_NUMBER_COLUMN);
                break;
            case ui::KEY_H:
                help_over_graphics(ZOOM_HELP_PAGE, palette);
                break;
            case ui::KEY_ENTER: {
                ui::clear_status_rows();
                const int x_zoom = 1 << (index - 1);
                placement.x_zoom = static_cast<int16_t>(x_zoom);
                placement.y_zoom = static_cast<int16_t>(y_zoom);
                // Centres the picture across the 80 byte columns. For w = 100 and X = 4 it takes 4
                // * 13 = 52 bytes and starts at byte (80 - 52) / 2 = 14.
                placement.byte_column = static_cast<int16_t>((80 - x_zoom * box_bytes(w)) / 2);
                // Centres it within 310 rows: h = 50 with Y = 6 takes 300 rows and starts at row
                // 5.
                placement.start_row = static_cast<int16_t>((310 - y_zoom * h) / 2);
                return true;
            }
            default:  // Esc
                ui::clear_status_rows();
                return false;
        }
    }
}

// Asks for the magnifications, draws the box line by line on page 0 and then runs the cursor until
// Esc.
void show_zoomed_box(const ZoomItems& items) {
    const image::SelectionBox box = items.selection_box;
    const int w = box.x2 - box.x1 + 1;
    const int b = box_bytes(w);
    // The buffer must hold whole groups of 8: w = 100 gives b = 13, so 104 entries are used and
    // 100 to 103 are zeroed.
    assert(w >= 1 && 8 * b <= static_cast<int>(items.image.line_buffer.size()) && "the box fits a line");
    // The rest of the last group of 8 shows as value 0; the fetches below write only w bytes.
    std::fill(items.image.line_buffer.begin() + w, items.image.line_buffer.begin() + 8 * b, uint8_t{0});

    ZoomPlacement placement;
    // The choice is made while page 1 still shows the image, so Esc returns before the video mode
    // or page has changed.
    if (!choose_magnification(box, items.display.palette, placement)) return;

    ui::set_video_mode_keep(ui::MODE_EGA);
    ui::show_page_0();
    ui::clear_graphics_page_0();
    ui::apply_palette(items.display.palette);
    // draw_zoomed_line needs this mode, so it is set before the first line and reset once the
    // colour bar is drawn.
    ui::set_write_mode_2();
    const int c0 = box.x1 - items.image.view.origin_column;
    // l0 is a 1-based line and c0 a 0-based column, which is why the fetch subtracts 1 from the
    // line only.
    const int l0 = box.y1 - items.image.view.origin_row;
    const int h = box.y2 - box.y1 + 1;
    for (int k = 0; k < h; ++k) {
        // Each line is fetched once and drawn y_zoom times. With start row 5 and Y = 6, line k = 2
        // fills rows 17 to 22.
        image::fetch_line(items.store, items.image.line_buffer, l0 + k - 1, items.image.dimensions.pixels, c0, w);
        for (int repeat = 0; repeat < placement.y_zoom; ++repeat) {
            const int row = placement.start_row + k * placement.y_zoom + repeat;
            draw_zoomed_line(ZOOM_PAGE, items.display.row_offsets[static_cast<size_t>(row)], placement.byte_column,
                             items.display.LUT, placement.x_zoom, b, w, items.image.line_buffer.data());
        }
    }
    ui::draw_lut_bar(ZOOM_PAGE, LUT_BAR_BYTE_COLUMN, items.display.row_offsets[LUT_BAR_START_ROW], items.display.LUT);
    ui::reset_write_mode();
    run_zoom_cursor(items, placement);
}

}  // namespace view
