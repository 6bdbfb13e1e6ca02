/*
 * Draws a menu, then loops on filtered keys: arrows repaint just the two items concerned, H shows
 * help, and Enter runs the row's function, whose answer decides between returning, waiting for the
 * next key and a full redraw. Drawing and movement go through the hooks in menu.layout where they
 * are set, else through the standard code here. Item numbers are 1-based, and the current one
 * lives in the caller's variable, so a row's function can change it mid-loop.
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

const MenuRow& row_of(const FullScreenMenu& menu, int item) {
    assert(item >= 1 && static_cast<size_t>(item) <= menu.rows.size() && "the menu has that item");
    return menu.rows[static_cast<size_t>(item - 1)];
}

void draw_menu_item(const FullScreenMenu& menu, int item, AttrWord attr) {
    const MenuRow& row = row_of(menu, item);
    const int length = row.length > 0 ? row.length : static_cast<int>(row.text.size());
    put_text(TextCursor::STAYS, row.text, row.row, row.column, length, attr);
}

void draw_item(const FullScreenMenu& menu, int item, bool highlighted) {
    if (menu.layout.draw_item) {
        menu.layout.draw_item(item, highlighted);
    } else {
        draw_menu_item(menu, item, highlighted ? MENU_CURRENT_ATTR : MENU_ITEM_ATTR);
    }
}

void draw_screen(const FullScreenMenu& menu, int current) {
    if (menu.layout.draw_screen) {
        menu.layout.draw_screen(current);
    } else {
        draw_full_screen_menu(menu, current);
    }
}

// The item an arrow key leads to, or 0 when the menu does not move on it: the
// standard menus run round their items with Up and Down.
int next_item(const FullScreenMenu& menu, int key, int item) {
    // The hook takes item before key, the reverse of this function's order.
    if (menu.layout.next_item) return menu.layout.next_item(item, key);
    if (key != KEY_UP && key != KEY_DOWN) return 0;
    const int count = static_cast<int>(menu.rows.size());
    // With 5 items, Up from 1 gives 5 and Down from 5 gives 1.
    return key == KEY_UP ? (item == 1 ? count : item - 1) : (item == count ? 1 : item + 1);
}

bool is_arrow(int key) {
    return key == KEY_UP || key == KEY_DOWN || key == KEY_LEFT || key == KEY_RIGHT;
}

}  // namespace

MenuEnd run_full_screen_menu(const FullScreenMenu& menu) {
    int16_t current = 1;
    return run_full_screen_menu(menu, current);
}

MenuEnd run_full_screen_menu(const FullScreenMenu& menu, int16_t& current) {
    draw_screen(menu, current);
    for (;;) {
        const int key = read_key(KeyFilter::MENU);
        if (is_arrow(key)) {
            const int next = next_item(menu, key, current);
            // Left and Right pass the key filter too, but the standard menu answers 0 for them.
            if (next == 0) continue;
            // Must come before the assignment, while current still names the item losing the
            // highlight.
            draw_item(menu, current, false);
            current = static_cast<int16_t>(next);
            draw_item(menu, current, true);
        } else if (key == KEY_H) {
            show_menu_help(row_of(menu, current).help_page);
        } else if (key == KEY_ESC) {
            return MenuEnd::ESCAPED;
        } else if (key == KEY_ENTER) {
            const MenuRow& row = row_of(menu, current);
            const AfterItem after = row.run ? row.run() : AfterItem::FIRST_ITEM;
            if (after == AfterItem::LEAVE) return MenuEnd::LEFT;
            // Nothing is redrawn, so the item shown highlighted must match current: the next arrow
            // key restores only that one.
            if (after == AfterItem::STAY) continue;
            if (after == AfterItem::FIRST_ITEM) current = 1;
            draw_screen(menu, current);
        }
    }
}

void draw_full_screen_menu(const FullScreenMenu& menu, int current) {
    set_video_mode(MODE_TEXT);
    show_text_cursor(false);
    open_box(BoxRecord{0, 0, 0, 79, 24, SCREEN_ATTR}, FRAME_SOLID);
    put_text(TextCursor::STAYS, menu.title, TITLE_ROW, menu.title_column, static_cast<int>(menu.title.size()),
             MENU_ITEM_ATTR);
    // The title already stands inside, so this is a bare frame; open_box would clear it.
    draw_frame(BoxRecord{0, static_cast<int16_t>(menu.title_frame_left), 1,
                         static_cast<int16_t>(menu.title_frame_right), 3, SCREEN_ATTR},
               FRAME_SINGLE);
    open_box(BoxRecord{0, 9, 4, 69, 22, SCREEN_ATTR}, FRAME_DOUBLE);
    for (size_t i = 0; i < menu.rows.size(); ++i) {
        const int item = static_cast<int>(i) + 1;
        // Calls the standard painter directly, so layout.draw_item is not consulted here.
        draw_menu_item(menu, item, item == current ? MENU_CURRENT_ATTR : MENU_ITEM_ATTR);
    }
}

void show_menu_help(int help_page) {
    show_help_screen(help_page);
    show_page_0();
}

}  // namespace ui
