// The full-screen menus below the main menu (Filters, Multi-image,
// Miscellaneous, the header menu): a titled screen, the items in a double
// frame, one of them highlighted, Up and Down running round them.
#pragma once

#include <span>
#include <string_view>

#include "ui/screen.h"

namespace ui {

struct FullScreenMenuItem {
    std::string_view text;
    int row = 0;
    int column = 0;
    int length = 0;  // the field written; 0 for the text's own length
};

struct FullScreenMenu {
    std::string_view title;  // written at row 2 in its own length
    int title_column = 0;
    // The single frame around the title, over rows 1-3.
    int title_frame_left = 20;
    int title_frame_right = 58;
    std::span<const FullScreenMenuItem> items;
};

inline constexpr AttrWord MENU_ITEM_ATTR = 31;
inline constexpr AttrWord MENU_CURRENT_ATTR = 28;

// Text mode 3, cursor hidden, the framed screen with its title and the items,
// current (1-based) highlighted.
void draw_full_screen_menu(const FullScreenMenu& menu, int current);
void draw_menu_item(const FullScreenMenu& menu, int item, AttrWord attr);
// Up and Down move the highlight round the ring of items; other keys do nothing.
void move_menu_highlight(const FullScreenMenu& menu, int key, int& item);
// The help page on page 1, framed, then page 0 again with the menu untouched.
void show_menu_help(int help_page);

}  // namespace ui
