// The full-screen menus of the utilities (the Miscellaneous and the header
// menu): a titled screen, items in a double frame, one highlighted.
#pragma once

#include <span>
#include <string_view>

namespace utils {

struct UtilityMenuItem {
    std::string_view text;
    int row = 0;
    int column = 0;
};

inline constexpr int MENU_NORMAL_ATTR = 31;
inline constexpr int MENU_HIGHLIGHT_ATTR = 28;

// Text mode 3, cursor hidden, the framed screen with its title, the items with
// the first highlighted.
void draw_utility_menu(std::string_view title, int title_column, std::span<const UtilityMenuItem> items);
void draw_utility_item(std::span<const UtilityMenuItem> items, int item, int attr);
// Up and Down move the highlight round the ring of items; item is 1-based.
void move_highlight(std::span<const UtilityMenuItem> items, int key, int& item);
// The help page on page 1, framed, then page 0 again with the menu untouched.
void show_menu_help(int help_page);

}  // namespace utils
