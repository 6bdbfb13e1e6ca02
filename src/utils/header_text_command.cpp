// The header menu: view or type the header text of the image in memory.
#include "utils/header_text_command.h"

#include <array>

#include "ui/dialog.h"
#include "ui/full_screen_menu.h"
#include "ui/screen.h"

namespace utils {

namespace {

constexpr std::array<ui::FullScreenMenuItem, 5> ITEMS{{
    {"View Header Text.", 7, 31},
    {"Input New Header Text.", 9, 28},
    {"Undefined.", 11, 34},
    {"Undefined.", 13, 34},
    {"Undefined.", 15, 34},
}};

constexpr std::string_view TITLE = " H E A D E R   M E N U ";
constexpr int TITLE_COLUMN = 27;
constexpr ui::FullScreenMenu MENU{TITLE, TITLE_COLUMN, 20, 58, ITEMS};
constexpr int HELP_PAGE_BASE = 53;
constexpr ui::AttrWord NOTE_ATTR = 31;

// A blank screen without a frame, the console cursor at its top-left corner.
void clear_console_screen() {
    ui::set_video_mode(ui::MODE_TEXT);
    ui::show_page_0();
    ui::clear_box(ui::BoxRecord{0, 0, 0, 79, 24, 27});
    ui::move_text_cursor(0, 0);
}

void view_header_text(const image::HeaderText& header_text) {
    clear_console_screen();
    show_header_text(header_text);
    ui::put_text(0, "Press any key to continue.", 24, 2, 26, NOTE_ATTR);
    ui::show_text_cursor(false);
    int key = 0;
    ui::read_key(ui::KeyFilter::ANY_KEY, key);
    ui::show_page_0();
}

void input_header_text(image::HeaderText& header_text) {
    clear_console_screen();
    ui::put_text(0, "Type in new header text:   ESC to exit.", 24, 1, 39, NOTE_ATTR);
    ui::put_text(0, "CTRL-Z to save new text.", 24, 43, 24, NOTE_ATTR);
    edit_header_text(header_text);
    ui::show_page_0();
}

}  // namespace

void header_text_command(image::HeaderText& header_text) {
    for (;;) {
        ui::draw_full_screen_menu(MENU, 1);
        int item = 1;
        for (;;) {
            int key = 0;
            ui::read_key(ui::KeyFilter::MENU, key);
            if (key == ui::KEY_UP || key == ui::KEY_DOWN) {
                ui::move_menu_highlight(MENU, key, item);
            } else if (key == ui::KEY_H) {
                ui::show_menu_help(HELP_PAGE_BASE + item);
            } else if (key == ui::KEY_ESC) {
                return;
            } else if (key == ui::KEY_ENTER) {
                if (item == 1) view_header_text(header_text);
                if (item == 2) input_header_text(header_text);
                break;
            }
        }
    }
}

}  // namespace utils
