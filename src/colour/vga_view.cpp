// The 256-colour picture: the window of the image through the value mapping,
// with a colour bar of the mapping at the right edge.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "colour/vga_256_command.h"
#include "formats/vga_remap.h"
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
    image::LineBuffer& line_buffer = items.image.line_buffer;
    // A window narrower than 300 pixels is filled up with mapping[0].
    line_buffer.fill(0);
    const int count = window.last_pixel - window.first_pixel + 1;
    std::array<uint8_t, WINDOW_WIDTH_PX> row{};
    for (int l = window.first_line; l <= window.last_line; ++l) {
        image::fetch_line(items.store, line_buffer, l - 1, items.image.dimensions.pixels, window.first_pixel - 1,
                          count);
        for (size_t i = 0; i < row.size(); ++i) row[i] = mapping[line_buffer[i]];
        ui::put_pixels_256(0, l - window.first_line, row);
    }
    for (int r = 0; r < WINDOW_HEIGHT_PX; ++r) {
        // mapping[255] at the top, mapping[0] at the bottom.
        const auto v = static_cast<size_t>(std::floor((199 - r) * 255.0 / 199.0 + 0.5));
        std::array<uint8_t, BAR_RIGHT_X - BAR_LEFT_X + 1> bar{};
        bar.fill(mapping[v]);
        ui::put_pixels_256(BAR_LEFT_X, r, bar);
    }
    ui::picture_drawn();
}

}  // namespace

void place_vga_window(int x1, int y1, const image::ViewRecord& view, VgaWindow& window) {
    window.first_pixel = x1 - view.origin_column - WINDOW_WIDTH_PX / 2;
    window.last_pixel = window.first_pixel + WINDOW_WIDTH_PX - 1;
    window.first_line = y1 - view.origin_row - WINDOW_HEIGHT_PX / 2;
    window.last_line = window.first_line + WINDOW_HEIGHT_PX - 1;
    clamp_axis(view.first_pixel, view.last_pixel, WINDOW_WIDTH_PX, window.first_pixel, window.last_pixel);
    clamp_axis(view.first_line, view.last_line, WINDOW_HEIGHT_PX, window.first_line, window.last_line);
}

void show_vga_view(Vga256Items& items, bool identity) {
    ui::set_video_mode(ui::MODE_EGA);
    ui::show_page_1();
    view::display_image({.store = items.store,
                         .image = items.image,
                         .display = items.display,
                         .page_selector = image::PageSelector::PAGE_1});

    // The command's own cursor kind: the main menu's cursor_mode is not this command's to change.
    const view::CursorItems cursor{.store = items.store,
                                   .image = items.image,
                                   .display = items.display,
                                   .selection_box = items.selection_box,
                                   .mode = image::CursorMode::VGA_CENTRE};
    if (view::run_cursor(cursor) == image::CursorMode::LEFT) return;
    show_vga_picture(items, identity);
}

void show_vga_picture(Vga256Items& items, bool identity) {
    if (!ui::try_video_mode(ui::MODE_VGA256)) return;
    // Shown at the top of the screen until the picture covers it.
    ui::console_write("Loading vga info........please wait\n");
    formats::VgaMapping mapping{};
    formats::build_vga_remap(items.display.LUT.file_bytes(), identity, mapping);
    // Without the colour table the picture below is drawn but never seen.
    if (!ui::load_colour_table(items.display.vga_palette)) ui::restore_start_mode();

    VgaWindow window;
    place_vga_window(items.selection_box.x1, items.selection_box.y1, items.image.view, window);
    draw_window(items, window, mapping);

    ui::read_key(ui::KeyFilter::ANY_KEY);
    if (ui::restore_start_mode()) ui::set_video_mode(ui::MODE_EGA);
}

}  // namespace colour
