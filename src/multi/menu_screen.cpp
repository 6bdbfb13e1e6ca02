// The multi-image menu screen and its dialog window.
#include <array>

#include "multi/dialog_window.h"
#include "ui/dialog.h"
#include "ui/full_screen_menu.h"
#include "ui/popup_box.h"

namespace multi {

namespace {

constexpr int16_t BACKGROUND_ATTR = 27;
constexpr ui::BoxRecord DIALOG_WINDOW = ui::popup_box(17, 20, DIALOG_ATTR);

constexpr std::array<ui::FullScreenMenuItem, OPERATION_COUNT> MENU_ITEMS{{
    {"Radiometric masking.", 7, 29, 20},
    {"Two band ratioing.", 9, 30, 18},
    {"Scattergram.", 11, 33, 12},
    {"Image  arithmetic.", 13, 30, 18},
    {"Toggle.", 15, 35, 10},
    {"NDVI.", 17, 36, 7},
}};

constexpr ui::FullScreenMenu MENU{" M U L T I - I M A G E  M E N U ", 23, 22, 55, MENU_ITEMS};

}  // namespace

void draw_menu_screen(int current) {
    ui::draw_full_screen_menu(MENU, current);
}

void move_menu_highlight(int key, int& current) {
    ui::move_menu_highlight(MENU, key, current);
}

void open_dialog_window() {
    ui::open_box(DIALOG_WINDOW, ui::FRAME_POPUP);
}

void close_dialog_window() {
    ui::BoxRecord window = DIALOG_WINDOW;
    window.attribute = BACKGROUND_ATTR;
    ui::clear_box(window);
}

void write_prompt(std::string_view line_1, std::string_view line_2) {
    ui::put_text(0, line_1, PROMPT_ROW_1, DIALOG_TEXT_COLUMN, DIALOG_FIELD, DIALOG_ATTR);
    ui::put_text(0, line_2, PROMPT_ROW_2, DIALOG_TEXT_COLUMN, DIALOG_FIELD, DIALOG_ATTR);
}

void report_open_error(MultiImageOperation current) {
    // The operation may have left a graphics screen; the menu comes back under the message.
    draw_menu_screen(static_cast<int>(current));
    open_dialog_window();
    write_prompt("", "open input file error");
    int key = 0;
    ui::read_key(ui::KeyFilter::ANY_KEY, key);
}

}  // namespace multi
