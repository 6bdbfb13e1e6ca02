// The multi-image menu screen and its dialog window.
#include <array>

#include "multi/dialog_window.h"
#include "ui/dialog.h"

namespace multi {

namespace {

constexpr int16_t BACKGROUND_ATTR = 27;
constexpr ui::AttrWord NORMAL_ATTR = 31;
constexpr ui::AttrWord HIGHLIGHT_ATTR = 28;
constexpr ui::BoxRecord DIALOG_WINDOW{0, 15, 17, 63, 20, DIALOG_ATTR};

struct MenuItem {
    std::string_view text;
    int row = 0;
    int column = 0;
    int length = 0;
};

constexpr std::array<MenuItem, OPERATION_COUNT> MENU_ITEMS{{
    {"Radiometric masking.", 7, 29, 20},
    {"Two band ratioing.", 9, 30, 18},
    {"Scattergram.", 11, 33, 12},
    {"Image  arithmetic.", 13, 30, 18},
    {"Toggle.", 15, 35, 10},
    {"NDVI.", 17, 36, 7},
}};

void draw_item(int item, ui::AttrWord attr) {
    const MenuItem& m = MENU_ITEMS[static_cast<size_t>(item - 1)];
    ui::put_text(0, m.text, m.row, m.column, m.length, attr);
}

}  // namespace

void draw_menu_items(int current) {
    for (int item = 1; item <= OPERATION_COUNT; ++item) draw_item(item, NORMAL_ATTR);
    draw_item(current, HIGHLIGHT_ATTR);
}

void draw_menu_screen(int current) {
    ui::set_video_mode(ui::MODE_TEXT);
    ui::show_text_cursor(false);
    ui::open_box({0, 0, 0, 79, 24, BACKGROUND_ATTR}, ui::FRAME_SOLID);
    ui::put_text(0, " M U L T I - I M A G E  M E N U ", 2, 23, 32, NORMAL_ATTR);
    ui::draw_frame({0, 22, 1, 55, 3, BACKGROUND_ATTR}, ui::FRAME_SINGLE);
    ui::open_box({0, 9, 4, 69, 22, BACKGROUND_ATTR}, ui::FRAME_DOUBLE);
    draw_menu_items(current);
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
    ui::read_key(0, key);
}

}  // namespace multi
