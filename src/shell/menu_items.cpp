/*
 * Draws main-menu items out of the MENU_ITEMS table, and brings back those on a given span of rows
 * by sending each one through the same drawing routine.
 */
#include "shell/menu_items.h"

#include <cassert>

#include "ui/screen.h"

namespace shell {

void draw_menu_item(int attribute, int item) {
    assert(item >= 1 && item <= 32 && "an item, or an item 16 higher");
    // Item 23 becomes number 7, found at index 6; item 16 stays 16.
    const int number = item > 16 ? item - 16 : item;
    const MenuItem& entry = MENU_ITEMS[static_cast<size_t>(number - 1)];
    ui::put_text(ui::TextCursor::STAYS, entry.text, entry.row, entry.column, static_cast<int>(entry.text.size()),
                 static_cast<ui::AttrWord>(attribute & 0xFF));
}

void restore_menu_rows(int top_row, int bottom_row, int current_item) {
    for (int number = 1; number <= 16; ++number) {
        const MenuItem& entry = MENU_ITEMS[static_cast<size_t>(number - 1)];
        if (entry.row < top_row || entry.row > bottom_row) continue;
        draw_menu_item(number == current_item ? MENU_HIGHLIGHT_ATTR : MENU_NORMAL_ATTR, number);
    }
}

}  // namespace shell
