// The header menu: view or type the header text of the image in memory.
#include "utils/header_text_command.h"

#include <array>

#include "ui/dialog.h"
#include "ui/full_screen_menu.h"
#include "ui/screen.h"

namespace utils {

namespace {

constexpr std::string_view TITLE = " H E A D E R   M E N U ";
constexpr int TITLE_COLUMN = 27;
constexpr ui::AttrWord NOTE_ATTR = 31;

// A blank screen without a frame, the console cursor at its top-left corner.
void clear_console_screen() {
    ui::set_video_mode(ui::MODE_TEXT);
    ui::show_page_0();
    ui::clear_box(ui::BoxRecord{0, 0, 0, 79, 24, 27});
    ui::move_text_cursor(0, 0);
}

// The text stays up until a key is read. Without that wait control would go straight back to the
// menu.
void view_header_text(const image::HeaderText& header_text) {
    clear_console_screen();
    show_header_text(header_text);
    ui::put_text(ui::TextCursor::STAYS, "Press any key to continue.", 24, 2, 26, NOTE_ATTR);
    ui::show_text_cursor(false);
    ui::read_key(ui::KeyFilter::ANY_KEY);
    ui::show_page_0();
}

// Edits the caller's header text through the reference, while viewing takes it as const. Both key
// hints are on screen before edit_header_text takes over.
void input_header_text(image::HeaderText& header_text) {
    clear_console_screen();
    ui::put_text(ui::TextCursor::STAYS, "Type in new header text:   ESC to exit.", 24, 1, 39, NOTE_ATTR);
    // Starts at column 43, clear of the first hint, whose 39 cells from column 1 end at column 39.
    ui::put_text(ui::TextCursor::STAYS, "CTRL-Z to save new text.", 24, 43, 24, NOTE_ATTR);
    edit_header_text(header_text);
    ui::show_page_0();
}

}  // namespace

// The row actions capture header_text by reference, which holds because the menu runs to its end
// inside this call. The three undefined rows are given no action.
void header_text_command(image::HeaderText& header_text) {
    const std::array<ui::MenuRow, 5> rows{{
        {"View Header Text.", 7, 31, 0, 54,
         [&] {
             view_header_text(header_text);
             return ui::AfterItem::FIRST_ITEM;
         }},
        {"Input New Header Text.", 9, 28, 0, 55,
         [&] {
             input_header_text(header_text);
             return ui::AfterItem::FIRST_ITEM;
         }},
        {"Undefined.", 11, 34, 0, 56},
        {"Undefined.", 13, 34, 0, 57},
        {"Undefined.", 15, 34, 0, 58},
    }};
    ui::run_full_screen_menu({TITLE, TITLE_COLUMN, 20, 58, rows});
}

}  // namespace utils
