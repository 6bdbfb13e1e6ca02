// Subimage: the box becomes the view for the rest of the run. It is drawn alone
// where it stood on the full image, and the default box moves inside it.
#include "ui/dialog.h"
#include "ui/screen.h"
#include "view/zoom.h"

namespace view {

namespace {

constexpr int IMAGE_PAGE = 1;
constexpr int LUT_BAR_BYTE_COLUMN = 73;
constexpr int LUT_BAR_START_ROW = 288;

}  // namespace

void show_subimage(const ZoomItems& items) {
    image::ViewRecord& view = items.image.view;
    const image::RowOffsets& row_offsets = items.display.row_offsets;
    image::LineBuffer& line_buffer = items.image.line_buffer;
    const image::SelectionBox box = items.selection_box;
    const int w = box.x2 - box.x1 + 1;
    const int h = box.y2 - box.y1 + 1;
    view.first_line = static_cast<int16_t>(box.y1 - view.origin_row);
    view.last_line = static_cast<int16_t>(box.y2 - view.origin_row);
    view.first_pixel = static_cast<int16_t>(box.x1 - view.origin_column + 1);
    view.last_pixel = static_cast<int16_t>(box.x2 - view.origin_column + 1);

    ui::set_video_mode(ui::MODE_EGA);
    ui::show_page_1();
    ui::apply_palette(items.display.palette);
    ui::set_write_mode_2();
    for (int l = view.first_line; l <= view.last_line; ++l) {
        image::fetch_line(items.store, line_buffer, l - 1, items.image.dimensions.pixels, view.first_pixel - 1, w);
        ui::draw_pixels(IMAGE_PAGE, box.x1, row_offsets[static_cast<size_t>(l + view.origin_row)], items.display.LUT, w,
                        line_buffer.data());
    }
    ui::draw_lut_bar(IMAGE_PAGE, LUT_BAR_BYTE_COLUMN, row_offsets[LUT_BAR_START_ROW], items.display.LUT);
    ui::reset_write_mode();

    view.window_column = box.x1;
    view.window_row = static_cast<int16_t>(box.y1 - 1);
    // The divisor is the single-precision 1.67, as for the default box after loading.
    constexpr float DIVISOR = 1.67f;
    items.selection_box = {static_cast<int16_t>(box.x1 + w / 3), static_cast<int16_t>(box.y1 - 1 + h / 3),
                           static_cast<int16_t>(static_cast<float>(box.x1) + static_cast<float>(w) / DIVISOR),
                           static_cast<int16_t>(static_cast<float>(box.y1 - 1) + static_cast<float>(h) / DIVISOR)};
    items.display.exact_placement = true;

    ui::read_key_ext(ui::ExtKeyFilter::ANY_KEY);
}

}  // namespace view
