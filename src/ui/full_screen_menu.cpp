/*
 * Draws full-screen text menus from a FullScreenMenu description and moves the highlight through
 * their items. draw_full_screen_menu paints the whole screen; after that, move_menu_highlight
 * repaints just the item left and the item reached. Items count from 1, and the caller keeps the
 * current number between calls.
 */
#include "ui/full_screen_menu.h"

#include <cassert>
#include <cstddef>

#include "ui/dialog.h"
#include "ui/help.h"

namespace ui {

namespace {

constexpr int16_t SCREEN_ATTR = 27;
constexpr int TITLE_ROW = 2;

}  // namespace

void draw_full_screen_menu(const FullScreenMenu& menu, int current) {
    set_video_mode(MODE_TEXT);
    show_text_cursor(false);
    open_box(BoxRecord{0, 0, 0, 79, 24, SCREEN_ATTR}, FRAME_SOLID);
    put_text(0, menu.title, TITLE_ROW, menu.title_column, static_cast<int>(menu.title.size()), MENU_ITEM_ATTR);
    // Drawn and not opened: open_box would blank the title just written on row 2.
    draw_frame(BoxRecord{0, static_cast<int16_t>(menu.title_frame_left), 1,
                         static_cast<int16_t>(menu.title_frame_right), 3, SCREEN_ATTR},
               FRAME_SINGLE);
    open_box(BoxRecord{0, 9, 4, 69, 22, SCREEN_ATTR}, FRAME_DOUBLE);
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const int item = static_cast<int>(i) + 1;
        draw_menu_item(menu, item, item == current ? MENU_CURRENT_ATTR : MENU_ITEM_ATTR);
    }
}

void draw_menu_item(const FullScreenMenu& menu, int item, AttrWord attr) {
    assert(item >= 1 && static_cast<size_t>(item) <= menu.items.size() && "the menu has that item");
    const FullScreenMenuItem& entry = menu.items[static_cast<size_t>(item - 1)];
    // An entry without a positive length is written at the length of its text.
    const int length = entry.length > 0 ? entry.length : static_cast<int>(entry.text.size());
    put_text(0, entry.text, entry.row, entry.column, length, attr);
}

void move_menu_highlight(const FullScreenMenu& menu, int key, int& item) {
    if (key != KEY_UP && key != KEY_DOWN) return;
    const int count = static_cast<int>(menu.items.size());
    draw_menu_item(menu, item, MENU_ITEM_ATTR);
    // Wraps at both ends: with 5 items, Up from 1 goes to 5 and Down from 5 goes to 1.
    item = key == KEY_UP ? (item == 1 ? count : item - 1) : (item == count ? 1 : item + 1);
    draw_menu_item(menu, item, MENU_CURRENT_ATTR);
}

void show_menu_help(int help_page) {
    show_help_screen(help_page);
    // The menu was drawn on page 0, so that page is brought back after the help.
    show_page_0();
}

}  // namespace ui
