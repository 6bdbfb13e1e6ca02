// The 256-colour picture: the window of the image through the value mapping,
// with a colour bar of the mapping at the right edge.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "colour/vga_256_command.h"
#include "formats/vga_remap.h"
#include "platform/console.h"
#include "platform/graphics_library.h"
#include "platform/machine.h"
#include "ui/dialog.h"
#include "ui/screen.h"
#include "view/cursor.h"
#include "view/display.h"

namespace colour {

namespace {

constexpr int WINDOW_WIDTH_PX = 300;
constexpr int WINDOW_HEIGHT_PX = 200;
constexpr int BAR_LEFT_X = 310;
constexpr int BAR_RIGHT_X = 319;
constexpr int16_t CURSOR_FOR_VGA_VIEW = 2;
constexpr int16_t CURSOR_LEFT = 0;
constexpr int16_t PAGE_1_NO_WAIT = 11;

// One axis of the window: start centred, then pushed inside first ... last.
void clamp_axis(int first, int last, int size, int& low, int& high) {
    if (low < first) {
        low = first;
        high = low + size - 1;
    }
    if (high > last) {
        high = last;
        low = high - size + 1;
        if (low < first) low = first;
    }
}

void draw_window(Vga256Items& items, const VgaWindow& window, const formats::VgaMapping& mapping) {
    pc::VideoAdapter& video = pc::machine().video;
    image::LineBuffer& line_buffer = items.line_buffer;
    // A window narrower than 300 pixels is filled up with mapping[0].
    line_buffer.fill(0);
    const int count = window.last_pixel - window.first_pixel + 1;
    for (int l = window.first_line; l <= window.last_line; ++l) {
        image::fetch_line(items.store, line_buffer, l - 1, items.dimensions.pixels, window.first_pixel - 1, count);
        for (int i = 0; i < WINDOW_WIDTH_PX; ++i) {
            video.put_pixel_256(i, l - window.first_line, mapping[line_buffer[static_cast<size_t>(i)]]);
        }
    }
    for (int r = 0; r < WINDOW_HEIGHT_PX; ++r) {
        // mapping[255] at the top, mapping[0] at the bottom.
        const auto v = static_cast<size_t>(std::floor((199 - r) * 255.0 / 199.0 + 0.5));
        for (int x = BAR_LEFT_X; x <= BAR_RIGHT_X; ++x) video.put_pixel_256(x, r, mapping[v]);
    }
    pc::machine().screen_written();
}

}  // namespace

void place_vga_window(int x1, int y1, const image::ViewRecord& view, VgaWindow& window) {
    window.first_pixel = x1 - view.xo - WINDOW_WIDTH_PX / 2;
    window.last_pixel = window.first_pixel + WINDOW_WIDTH_PX - 1;
    window.first_line = y1 - view.yo - WINDOW_HEIGHT_PX / 2;
    window.last_line = window.first_line + WINDOW_HEIGHT_PX - 1;
    clamp_axis(view.first_pixel, view.last_pixel, WINDOW_WIDTH_PX, window.first_pixel, window.last_pixel);
    clamp_axis(view.first_line, view.last_line, WINDOW_HEIGHT_PX, window.first_line, window.last_line);
}

void show_vga_view(Vga256Items& items, bool identity) {
    ui::set_video_mode(ui::MODE_EGA);
    ui::show_page_1();
    const view::DisplayItems display{items.store,       items.view,           items.row_offsets,
                                     items.LUT,         items.palette,        items.exact_placement,
                                     items.line_buffer, items.dimensions,     items.bank_lines,
                                     PAGE_1_NO_WAIT,    items.image_displayed};
    view::display_image(display);

    // The command's own cursor kind: the main menu's cursor_mode is not this command's to change.
    int16_t cursor_kind = CURSOR_FOR_VGA_VIEW;
    view::CursorItems cursor{items.store,       items.view, items.dimensions, items.selection_box,
                             items.row_offsets, items.LUT,  items.palette,    cursor_kind};
    view::run_cursor(cursor);
    if (cursor_kind == CURSOR_LEFT) return;
    show_vga_picture(items, identity);
}

void show_vga_picture(Vga256Items& items, bool identity) {
    if (!pc::graphics_set_mode(ui::MODE_VGA256)) return;
    // Shown at the top of the screen until the picture covers it.
    pc::console_write("Loading vga info........please wait\n");
    formats::VgaMapping mapping{};
    formats::build_vga_remap(items.LUT, identity, mapping);
    // Without the colour table the picture below is drawn but never seen.
    if (!pc::graphics_load_colour_table(items.vga_palette)) pc::graphics_restore_start_mode();

    VgaWindow window;
    place_vga_window(items.selection_box.x1, items.selection_box.y1, items.view, window);
    draw_window(items, window, mapping);

    int key = 0;
    ui::read_key(0, key);
    if (pc::graphics_restore_start_mode()) ui::set_video_mode(ui::MODE_EGA);
}

}  // namespace colour
