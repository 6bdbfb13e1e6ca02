/*
 * Draws a full-screen menu and moves its highlight by repainting just the two items concerned. The
 * caller keeps the item number, and must start it at 1 after draw_utility_menu, which highlights
 * the first item.
 */
#include "utils/utility_menu.h"

#include <cassert>
#include <cstddef>

#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/screen.h"

namespace utils {

namespace {

constexpr int SCREEN_ATTR = 27;
constexpr int TITLE_ROW = 2;

}  // namespace

void draw_utility_menu(std::string_view title, int title_column, std::span<const UtilityMenuItem> items) {
    ui::set_video_mode(ui::MODE_TEXT);
    ui::show_text_cursor(false);
    // Comes before all other drawing, because it covers the whole screen.
    ui::open_box(ui::BoxRecord{0, 0, 0, 79, 24, SCREEN_ATTR}, ui::FRAME_SOLID);
    ui::put_text(0, title, TITLE_ROW, title_column, static_cast<int>(title.size()), MENU_NORMAL_ATTR);
    ui::draw_frame(ui::BoxRecord{0, 20, 1, 58, 3, SCREEN_ATTR}, ui::FRAME_SINGLE);
    ui::open_box(ui::BoxRecord{0, 9, 4, 69, 22, SCREEN_ATTR}, ui::FRAME_DOUBLE);
    for (size_t i = 0; i < items.size(); ++i) {
        draw_utility_item(items, static_cast<int>(i) + 1, i == 0 ? MENU_HIGHLIGHT_ATTR : MENU_NORMAL_ATTR);
    }
}

void draw_utility_item(std::span<const UtilityMenuItem> items, int item, int attr) {
    // Item 0 would wrap to a huge index. The assert vanishes under NDEBUG, so callers must keep to
    // the range.
    assert(item >= 1 && static_cast<size_t>(item) <= items.size() && "the menu has that item");
    const UtilityMenuItem& entry = items[static_cast<size_t>(item - 1)];
    ui::put_text(0, entry.text, entry.row, entry.column, static_cast<int>(entry.text.size()),
                 static_cast<ui::AttrWord>(attr));
}

void move_highlight(std::span<const UtilityMenuItem> items, int key, int& item) {
    const int count = static_cast<int>(items.size());
    if (key != ui::KEY_UP && key != ui::KEY_DOWN) return;
    // The old item is repainted before item changes, while its number is still known. With 6
    // items, Up from 1 gives 6 and Down from 6 gives 1.
    draw_utility_item(items, item, MENU_NORMAL_ATTR);
    item = key == ui::KEY_UP ? (item == 1 ? count : item - 1) : (item == count ? 1 : item + 1);
    draw_utility_item(items, item, MENU_HIGHLIGHT_ATTR);
}

void show_menu_help(int help_page) {
    ui::show_help_screen(help_page);
    ui::show_page_0();
}

}  // namespace utils
