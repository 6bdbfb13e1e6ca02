/*
 * Builds the drawn image that the viewing tests start from and reads back what the adapter shows.
 * The constructor stores the pattern line by line, lets the load code place the view, then sets
 * the box and LUT from that placement, and only then sets the mode and draws. Tests therefore
 * compare pixels with pattern() instead of keeping a picture.
 */
#include "image/load_dialog.h"
#include "platform/machine.h"
#include "ui/screen.h"
#include "view/display.h"
#include "view_fixture.h"

namespace view_test {

uint8_t pattern(int line, int pixel) {
    return static_cast<uint8_t>(line * 31 + pixel * 7 + line * pixel);
}

uint8_t colour_at(int page, int x, int row) {
    return pc::machine().video.pixel(page, x, row - 1);
}

std::vector<uint8_t> snapshot(int page, int x0, int y0, int x1, int y1) {
    std::vector<uint8_t> pixels;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) pixels.push_back(colour_at(page, x, y));
    return pixels;
}

void paint(int page, int x0, int y0, int x1, int y1, uint8_t colour) {
    const image::RowOffsets row_offsets = image::initial_row_offsets();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) ui::set_pixel(page, x, row_offsets[static_cast<size_t>(y)], colour);
}

ViewPc::ViewPc(int lines, int pixels) {
    std::vector<uint8_t> row(static_cast<size_t>(pixels));
    for (int l = 0; l < lines; ++l) {
        for (int p = 0; p < pixels; ++p) row[static_cast<size_t>(p)] = pattern(l, p);
        image::store_line(store, row, l, pixels);
    }
    // The third value is the number of four-pixel groups, rounded up: 100 pixels give 25, 101 give
    // 26.
    state.image.dimensions = {static_cast<int16_t>(lines), static_cast<int16_t>(pixels),
                              static_cast<int16_t>((pixels - 1) / 4 + 1)};
    // Placed where a load places it; the box is the fixture's own, a third of the image in from each side.
    image::set_view_after_load(state.image.view, state.image.dimensions, state.selection.selection_box,
                               state.histogram_cache);
    // Must follow set_view_after_load, which determines the window. At 272, 110 a 100 x 100 image
    // gets the box 305, 143 to 338, 176.
    const int16_t x0 = state.image.view.window_column;
    const int16_t y0 = state.image.view.window_row;
    state.display.exact_placement = pixels % 8 != 0;
    for (int v = 0; v < 256; ++v) state.display.LUT.set(static_cast<size_t>(v), image::ColourIndex(v & 15));
    state.selection.selection_box = {static_cast<int16_t>(x0 + pixels / 3), static_cast<int16_t>(y0 + lines / 3),
                                     static_cast<int16_t>(x0 + pixels * 2 / 3),
                                     static_cast<int16_t>(y0 + lines * 2 / 3)};
    ui::set_video_mode(ui::MODE_EGA);
    draw_image();
}

void ViewPc::draw_image() {
    // Built anew at each call, so a view changed by a command is what gets drawn.
    const view::DisplayItems items{
        .store = store, .image = state.image, .display = state.display, .page_selector = image::PageSelector::PAGE_1};
    view::display_image(items);
}

std::string ViewPc::text(int page, int row, int column, int length) const {
    return pc.row_text(row, page).substr(static_cast<size_t>(column), static_cast<size_t>(length));
}

}  // namespace view_test
