#include "ui/full_screen_menu.h"

#include <cassert>
#include <cstddef>

#include "ui/dialog.h"
#include "ui/help.h"

namespace ui {

namespace {

constexpr int16_t SCREEN_ATTR = 27;
constexpr int TITLE_ROW = 2;

const MenuRow& row_of(const FullScreenMenu& menu, int item) {
    assert(item >= 1 && static_cast<size_t>(item) <= menu.rows.size() && "the menu has that item");
    return menu.rows[static_cast<size_t>(item - 1)];
}

void draw_menu_item(const FullScreenMenu& menu, int item, AttrWord attr) {
    const MenuRow& row = row_of(menu, item);
    const int length = row.length > 0 ? row.length : static_cast<int>(row.text.size());
    put_text(TextCursor::STAYS, row.text, row.row, row.column, length, attr);
}

// Up and Down move the highlight round the ring of items.
int move_highlight(const FullScreenMenu& menu, int key, int item) {
    const int count = static_cast<int>(menu.rows.size());
    draw_menu_item(menu, item, MENU_ITEM_ATTR);
    item = key == KEY_UP ? (item == 1 ? count : item - 1) : (item == count ? 1 : item + 1);
    draw_menu_item(menu, item, MENU_CURRENT_ATTR);
    return item;
}

}  // namespace

MenuEnd run_full_screen_menu(const FullScreenMenu& menu) {
    int current = 1;
    draw_full_screen_menu(menu, current);
    for (;;) {
        const int key = read_key(KeyFilter::MENU);
        if (key == KEY_UP || key == KEY_DOWN) {
            current = move_highlight(menu, key, current);
        } else if (key == KEY_H) {
            show_menu_help(row_of(menu, current).help_page);
        } else if (key == KEY_ESC) {
            return MenuEnd::ESCAPED;
        } else if (key == KEY_ENTER) {
            const MenuRow& row = row_of(menu, current);
            const AfterItem after = row.run ? row.run() : AfterItem::FIRST_ITEM;
            if (after == AfterItem::LEAVE) return MenuEnd::LEFT;
            if (after == AfterItem::FIRST_ITEM) current = 1;
            draw_full_screen_menu(menu, current);
        }
    }
}

void draw_full_screen_menu(const FullScreenMenu& menu, int current) {
    set_video_mode(MODE_TEXT);
    show_text_cursor(false);
    open_box(BoxRecord{0, 0, 0, 79, 24, SCREEN_ATTR}, FRAME_SOLID);
    put_text(TextCursor::STAYS, menu.title, TITLE_ROW, menu.title_column, static_cast<int>(menu.title.size()),
             MENU_ITEM_ATTR);
    draw_frame(BoxRecord{0, static_cast<int16_t>(menu.title_frame_left), 1,
                         static_cast<int16_t>(menu.title_frame_right), 3, SCREEN_ATTR},
               FRAME_SINGLE);
    open_box(BoxRecord{0, 9, 4, 69, 22, SCREEN_ATTR}, FRAME_DOUBLE);
    for (size_t i = 0; i < menu.rows.size(); ++i) {
        const int item = static_cast<int>(i) + 1;
        draw_menu_item(menu, item, item == current ? MENU_CURRENT_ATTR : MENU_ITEM_ATTR);
    }
}

void show_menu_help(int help_page) {
    show_help_screen(help_page);
    show_page_0();
}

}  // namespace ui
