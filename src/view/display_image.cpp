// The image through the LUT and the palette: the full view with its LUT bar, and
// the half-size copy the palette editor works beside.
#include <array>
#include <cassert>

#include "image/image_store.h"
#include "ui/dialog.h"
#include "ui/screen.h"
#include "view/display.h"

namespace view {
namespace {

// Counted in bytes of 8 pixels, so the bar starts at pixel column 584.
constexpr int LUT_BAR_BYTE_COLUMN = 73;
constexpr int LUT_BAR_START_ROW = 288;
[[maybe_unused]] constexpr int LAST_ADDRESSED_ROW = 320;  // read by the assert alone

// An empty view (nothing loaded yet) draws no lines; the LUT bar still shows.
bool has_lines(const image::ViewRecord& view) {
    // Lines and pixels count from 1 with both ends included, so a first_line of 0 means there is
    // nothing to draw.
    return view.first_line >= 1 && view.last_line >= view.first_line && view.last_pixel >= view.first_pixel;
}

// Debug builds only: with asserts disabled nothing is tested, and the void casts keep the unused
// parameters from raising warnings.
void check_view(const image::ViewRecord& view, const image::Dimensions& dimensions, int first_row, int last_row) {
    assert(view.first_pixel >= 1 && view.last_pixel <= image::MAX_PIXELS && "view pixels outside the store");
    assert(view.last_line <= image::MAX_LINES && "view lines outside the store");
    assert(view.last_pixel <= dimensions.pixels && "view wider than the image");
    assert(first_row >= 1 && last_row <= LAST_ADDRESSED_ROW && "view rows outside the picture area");
    (void)view;
    (void)dimensions;
    (void)first_row;
    (void)last_row;
}

// Turns the view's 1-based line and first pixel into the store's 0-based ones. Each call
// overwrites the session's one line buffer, so a line has to be drawn before the next is fetched.
void fetch_view_line(const DisplayItems& items, int line, int count) {
    const image::ImageSession& image = items.image;
    image::fetch_line(items.store, items.image.line_buffer, line - 1, image.dimensions.pixels,
                      image.view.first_pixel - 1, count);
}

}  // namespace

// Shows the chosen page first, then sets palette and write mode, draws the lines and the bar, and
// restores the write mode. The LUT is held by reference, so an override table must outlive the
// call.
void display_image(const DisplayItems& items) {
    const image::ViewRecord& view = items.image.view;
    const image::RowOffsets& row_offsets = items.display.row_offsets;
    const image::Lut& LUT = items.lut();
    const bool exact_placement = items.display.exact_placement;
    const image::LineBuffer& line_buffer = items.image.line_buffer;
    const image::PageSelector page_selector = items.page();
    const int n = view.last_pixel - view.first_pixel + 1;
    const int page = image::page_of(page_selector);
    if (page == 0) {
        ui::show_page_0();
    } else {
        ui::show_page_1();
    }
    ui::apply_palette(items.display.palette);
    ui::set_write_mode_2();

    if (has_lines(view)) {
        // The two placements take their rows from different fields of the view, and the range
        // check has to use the same one as the drawing.
        const int row_shift = exact_placement ? view.origin_row : view.window_row;
        check_view(view, items.image.dimensions, view.first_line + row_shift, view.last_line + row_shift);
        if (exact_placement) {
            // With first_pixel 11 and origin_column 100 the line starts at x = 110. The cursor's
            // readout inverts this same mapping, so the two must change together.
            const int x = view.first_pixel - 1 + view.origin_column;
            for (int l = view.first_line; l <= view.last_line; ++l) {
                fetch_view_line(items, l, n);
                ui::draw_pixels(page, x, row_offsets[l + view.origin_row], LUT, n, line_buffer.data());
            }
        } else {
            // The byte writer drops the last n mod 8 pixels; loading chooses the
            // exact placement for such widths.
            const int start_byte = view.window_column / 8;
            // A width of 260 gives 32 groups, which is 256 pixels.
            const int groups = n / 8;
            for (int l = view.first_line; l <= view.last_line; ++l) {
                fetch_view_line(items, l, n);
                ui::draw_groups(page, row_offsets[l + view.window_row], start_byte, LUT, groups, line_buffer.data());
            }
        }
    }

    // The bar grows upward from row 288, so value 0 sits at the bottom.
    ui::draw_lut_bar(page, LUT_BAR_BYTE_COLUMN, row_offsets[LUT_BAR_START_ROW], LUT);
    // Write mode 2 must not outlast the drawing, since later writes to the screen would be
    // interpreted by it.
    ui::reset_write_mode();

    // Waits only once picture and bar are complete; the key itself is discarded.
    if (image::waits_for_key(page_selector)) {
        ui::read_key(ui::KeyFilter::ANY_KEY);
    }
}

// Keeps every second line and every second pixel, with the same top left corner as the full view.
// It always draws on page 1 and ignores the page selector, but an override LUT still applies.
void show_half_size_image(const DisplayItems& items) {
    if (!items.image.image_displayed) return;
    const image::ViewRecord& view = items.image.view;
    const image::RowOffsets& row_offsets = items.display.row_offsets;
    const image::Lut& LUT = items.lut();
    const bool exact_placement = items.display.exact_placement;
    const image::LineBuffer& line_buffer = items.image.line_buffer;
    const int n = view.last_pixel - view.first_pixel + 1;
    ui::show_page_1();
    ui::apply_palette(items.display.palette);
    ui::set_write_mode_2();

    if (has_lines(view)) {
        const int row_shift = exact_placement ? view.origin_row : view.window_row;
        const int half_lines = (view.last_line - view.first_line) / 2 + 1;
        check_view(view, items.image.dimensions, view.first_line + row_shift,
                   view.first_line + half_lines - 1 + row_shift);
        const int half_count = n / 2;
        // Halved after the division by 8, so only whole groups are written: n = 24 makes 3 groups,
        // then 1, and 8 of the 12 half-size pixels appear.
        const int half_groups = (n / 8) / 2;
        std::array<uint8_t, image::MAX_PIXELS / 2> half_line{};
        // r is the target row and advances by one while l advances by two, which closes the gaps
        // between the kept lines.
        int r = view.first_line;
        for (int l = view.first_line; l <= view.last_line; l += 2) {
            fetch_view_line(items, l, n);
            // Copies the full buffer width whatever n is. Entries beyond the view may be left from
            // earlier lines, but the counts above keep them off the screen.
            for (size_t i = 0; i < half_line.size(); ++i) half_line[i] = line_buffer[2 * i];
            if (exact_placement) {
                // A view one pixel wide has no half-size pixels to write.
                if (half_count > 0) {
                    ui::draw_pixels(1, view.first_pixel - 1 + view.origin_column, row_offsets[r + view.origin_row], LUT,
                                    half_count, half_line.data());
                }
            } else {
                ui::draw_groups(1, row_offsets[r + view.window_row], view.window_column / 8, LUT, half_groups,
                                half_line.data());
            }
            ++r;
        }
    }
    ui::reset_write_mode();
}

}  // namespace view
