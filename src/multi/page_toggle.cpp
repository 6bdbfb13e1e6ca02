/*
 * Shows two images in turn although the store holds one at a time. The first is drawn on page 1
 * before the second file is read over it, and the second is then drawn on page 0. After that the
 * loop only switches pages and draws nothing.
 */
#include "multi/page_toggle.h"

#include "image/image_reader.h"
#include "ui/dialog.h"
#include "ui/screen.h"
#include "view/display.h"

namespace multi {

namespace {

constexpr ui::AttrWord TEXT_COLOUR = 14;
constexpr int TEXT_COLUMN = 22;
constexpr int NAME_FIELD = 29;

void display_on(const ToggleItems& items, image::PageSelector page_selector) {
    view::display_image(
        {.store = items.store, .image = items.image, .display = items.display, .page_selector = page_selector});
}

}  // namespace

formats::FileResult page_toggle(pc::Dos& dos, const ToggleItems& items) {
    ui::set_video_mode(ui::MODE_EGA);
    display_on(items, image::PageSelector::PAGE_1);

    const SecondFile& second = items.record.second_file;
    const formats::FileResult read =
        image::read_image_data(dos, items.store, second.name, second.embedded, second.line_length,
                               items.image.line_buffer, items.image.load_selection);
    // Leaves before page 0 is drawn, so a failed read never shows the first image as the second.
    if (!read.done()) return read;
    display_on(items, image::PageSelector::PAGE_0);

    ui::put_text(ui::TextCursor::STAYS, second.name, 22, TEXT_COLUMN, NAME_FIELD, TEXT_COLOUR);
    // The high byte of the colour word selects the page: 0x0100 writes this line on page 1, the
    // next call writes on page 0.
    ui::put_text(ui::TextCursor::STAYS, "Image 1- Press SPACE to toggle to image 2", 23, TEXT_COLUMN, 41,
                 0x0100 | TEXT_COLOUR);
    ui::put_text(ui::TextCursor::STAYS, "Image 2- Press SPACE to toggle to image 1", 23, TEXT_COLUMN, 41, TEXT_COLOUR);

    int key = ui::KEY_SPACE;
    while (key == ui::KEY_SPACE) {
        // The flag flips before a page is shown: a toggle that ended on the second image (true)
        // starts with false, on page 1.
        items.record.second_shown = !items.record.second_shown;
        if (items.record.second_shown) {
            ui::show_page_0();
        } else {
            ui::show_page_1();
        }
        key = ui::read_key(ui::KeyFilter::ANY_KEY);
    }
    return read;
}

}  // namespace multi
