// The screen of "Smooth." and "Gradients.": the unfiltered image on page 1,
// each filtered line drawn over it at its place, then the LUT bar and a key.
#include "filters/memory_filters.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace filters {

namespace {

constexpr int LUT_BAR_BYTE_COLUMN = 73;
constexpr int LUT_BAR_START_ROW = 288;
constexpr int PAGE = 1;

// One image line placed as the image display places it.
void draw_line(const MemoryFilterItems& items, int line, std::span<const uint8_t> pixels) {
    const image::ViewRecord& view = items.image.view;
    const int count = static_cast<int>(pixels.size());
    if (items.display.exact_placement) {
        ui::draw_pixels(PAGE, view.first_pixel - 1 + view.origin_column,
                        items.display.row_offsets[static_cast<size_t>(line + view.origin_row)], items.display.LUT,
                        count, pixels.data());
    } else {
        // The byte writer draws whole groups of 8 only, as the display does.
        ui::draw_groups(PAGE, items.display.row_offsets[static_cast<size_t>(line + view.window_row)],
                        view.window_column / 8, items.display.LUT, count / 8, pixels.data());
    }
}

bool has_lines(const image::ViewRecord& view) {
    return view.first_line >= 1 && view.last_line >= view.first_line && view.last_pixel >= view.first_pixel;
}

using Pass = void (*)(image::ImageStore&, const image::ViewRecord&, const image::Dimensions&, const LineDone&);

void run_on_screen(const MemoryFilterItems& items, Pass pass) {
    ui::set_video_mode(ui::MODE_EGA);
    ui::show_page_1();
    ui::apply_palette(items.display.palette);
    ui::set_write_mode_2();
    if (has_lines(items.image.view)) {
        const image::ViewRecord& view = items.image.view;
        image::LineBuffer line{};
        const int count = view.last_pixel - view.first_pixel + 1;
        for (int l = view.first_line; l <= view.last_line; ++l) {
            image::fetch_line(items.store, line, l - 1, items.image.dimensions.pixels, view.first_pixel - 1, count);
            draw_line(items, l, std::span<const uint8_t>(line).first(static_cast<size_t>(count)));
        }
        pass(items.store, view, items.image.dimensions,
             [&items](int l, std::span<const uint8_t> pixels) { draw_line(items, l, pixels); });
    }
    // Value 0 at the bottom of the bar, 255 at its top.
    ui::draw_lut_bar(PAGE, LUT_BAR_BYTE_COLUMN, items.display.row_offsets[LUT_BAR_START_ROW], items.display.LUT);
    ui::reset_write_mode();
    ui::read_key_ext(ui::ExtKeyFilter::ANY_KEY);
    items.display.exact_placement = true;
}

}  // namespace

void smooth_image(const MemoryFilterItems& items) {
    run_on_screen(items, smooth_pass);
}

void gradient_image(const MemoryFilterItems& items) {
    run_on_screen(items, gradient_pass);
}

}  // namespace filters
