// The full-screen menus below the main menu (Filters, Multi-image,
// Miscellaneous, the header menu): a titled screen, the items in a double
// frame, one of them highlighted, Up and Down running round them, H the
// current item's help page, Enter what the item runs and Esc back. A menu is
// its table of rows; run_full_screen_menu is the one key loop of them all.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "ui/screen.h"

namespace ui {

// What the menu does once an item has run.
enum class AfterItem {
    FIRST_ITEM,  // the menu again, its first item highlighted
    SAME_ITEM,   // the menu again, the item that ran still highlighted
    STAY,        // the menu as the item left it, on the item the current variable holds
    LEAVE,       // back to the menu's caller
};

// How run_full_screen_menu ended.
enum class MenuEnd { ESCAPED, LEFT };

// One item: its text where it stands, the help page H shows for it and what
// Enter runs. An item without anything to run ("Undefined.") brings the menu
// back with its first item highlighted.
struct MenuRow {
    std::string_view text;
    int row = 0;
    int column = 0;
    int length = 0;  // the field written; 0 for the text's own length
    int help_page = 0;
    std::function<AfterItem()> run = nullptr;
};

// A menu of its own look and ways (the main menu's two columns): how it draws
// its screen and an item, and where an arrow key leads. Left empty, the menu is
// the standard framed screen with Up and Down running round its items.
struct MenuLayout {
    std::function<void(int current)> draw_screen = nullptr;
    std::function<void(int item, bool highlighted)> draw_item = nullptr;
    std::function<int(int item, int key)> next_item = nullptr;
};

struct FullScreenMenu {
    std::string_view title = {};  // written at row 2 in its own length
    int title_column = 0;
    // The single frame around the title, over rows 1-3.
    int title_frame_left = 20;
    int title_frame_right = 58;
    std::span<const MenuRow> rows = {};
    MenuLayout layout{};
};

inline constexpr AttrWord MENU_ITEM_ATTR = 31;
inline constexpr AttrWord MENU_CURRENT_ATTR = 28;

// Draws the menu with its first item highlighted and runs it until Esc, or
// until an item's run answers LEAVE.
MenuEnd run_full_screen_menu(const FullScreenMenu& menu);
// The same with the current item (1-based) in the caller's variable, which
// holds the item to highlight first and follows the highlight as it moves; an
// item's run may change it before it answers STAY.
MenuEnd run_full_screen_menu(const FullScreenMenu& menu, int16_t& current);

// Text mode 3, cursor hidden, the framed screen with its title and the items,
// current (1-based) highlighted.
void draw_full_screen_menu(const FullScreenMenu& menu, int current);
// The help page on page 1, framed, then page 0 again with the menu untouched.
void show_menu_help(int help_page);

}  // namespace ui
