// The 16 items of the main menu and the one routine that draws them, shared by
// the dialogs that restore items under their boxes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace shell {

struct MenuItem {
    std::string_view text;
    int row = 0;
    int column = 0;
};

inline constexpr std::array<MenuItem, 16> MENU_ITEMS{{
    {"Load image.", 6, 17},
    {"Load LUT.", 8, 17},
    {"Load palette.", 10, 17},
    {"Display image.", 12, 17},
    {"Histogram.", 14, 17},
    {"Modify LUT.", 16, 17},
    {"Modify image.", 18, 17},
    {"Modify palette.", 20, 17},
    {"Save image.", 6, 42},
    {"Save LUT.", 8, 42},
    {"Save palette.", 10, 42},
    {"Cursor.", 12, 42},
    {"Filters.", 14, 42},
    {"Multi-image.", 16, 42},
    {"Transect.", 18, 42},
    {"Miscellaneous.", 20, 42},
}};

inline constexpr int MENU_NORMAL_ATTR = 0x1F;
inline constexpr int MENU_HIGHLIGHT_ATTR = 0x1C;

// Writes item's text with attribute on page 0. An item above 16 stands for the
// item 16 lower.
void draw_menu_item(int attribute, int item);

// The items standing on rows top_row ... bottom_row, current_item highlighted
// (0: none): what a dialog's box covered. Fits ui::RestoreCovered.
void restore_menu_rows(int top_row, int bottom_row, int current_item);

}  // namespace shell
