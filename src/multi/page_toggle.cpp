#include "multi/page_toggle.h"

#include "image/image_reader.h"
#include "ui/dialog.h"
#include "ui/screen.h"
#include "view/display.h"

namespace multi {

namespace {

constexpr int16_t PAGE_0_NO_WAIT = 10;
constexpr int16_t PAGE_1_NO_WAIT = 11;
constexpr ui::AttrWord TEXT_COLOUR = 14;
constexpr int TEXT_COLUMN = 22;
constexpr int NAME_FIELD = 29;

// The page shown when the last toggle ended; the next one starts on the other.
bool second_shown = false;

void display_on(const ToggleItems& items, const int16_t& page_selector) {
    const bool image_displayed = true;
    const view::DisplayItems display{
        items.store,       items.view,       items.row_offsets, items.LUT,     items.palette,  items.exact_placement,
        items.line_buffer, items.dimensions, items.bank_lines,  page_selector, image_displayed};
    view::display_image(display);
}

}  // namespace

formats::FileResult page_toggle(pc::Dos& dos, ToggleItems& items) {
    ui::set_video_mode(ui::MODE_EGA);
    display_on(items, PAGE_1_NO_WAIT);

    const SecondFile& second = items.second_file;
    const formats::FileResult read = image::read_image_data(dos, items.store, second.name, second.embedded,
                                                            second.line_length, items.line_buffer, items.selection);
    if (!read.done()) return read;
    display_on(items, PAGE_0_NO_WAIT);

    ui::put_text(0, second.name, 22, TEXT_COLUMN, NAME_FIELD, TEXT_COLOUR);
    ui::put_text(0, "Image 1- Press SPACE to toggle to image 2", 23, TEXT_COLUMN, 41, 0x0100 | TEXT_COLOUR);
    ui::put_text(0, "Image 2- Press SPACE to toggle to image 1", 23, TEXT_COLUMN, 41, TEXT_COLOUR);

    int key = ui::KEY_SPACE;
    while (key == ui::KEY_SPACE) {
        second_shown = !second_shown;
        if (second_shown) {
            ui::show_page_0();
        } else {
            ui::show_page_1();
        }
        ui::read_key(0, key);
    }
    return read;
}

}  // namespace multi
