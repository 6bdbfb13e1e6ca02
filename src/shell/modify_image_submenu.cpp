#include "shell/modify_image_submenu.h"

#include <array>

#include "shell/menu_items.h"
#include "ui/dialog.h"
#include "ui/popup_box.h"

namespace shell {

namespace {

constexpr int ITEM = 7;
constexpr int ITEM_BESIDE = 15;

// Numbered 1 and 3 so that 19 + number gives the choice codes and help pages 20 and 22.
constexpr std::array<ui::SubmenuEntry, 2> ENTRIES{{
    {1, "Subimage.", 18, 22},
    {3, "Zoom.", 18, 42},
}};

// Up and Down both go to the other entry; Left and Right do nothing.
int next_entry(int current, int key) {
    if (key == ui::KEY_UP || key == ui::KEY_DOWN) return 1 - current;
    return -1;
}

// The box covers rows 17-19, where only items 7 and 15 stand.
void restore_menu() {
    draw_menu_item(MENU_NORMAL_ATTR, ITEM_BESIDE);
    draw_menu_item(MENU_HIGHLIGHT_ATTR, ITEM);
}

}  // namespace

int modify_image_submenu() {
    ui::Submenu submenu;
    submenu.box = ui::popup_box(17, 19, 0x2E);
    submenu.entries = ENTRIES;
    submenu.next_entry = next_entry;
    submenu.code_base = 19;
    submenu.item_number = ITEM;
    submenu.restore_menu = restore_menu;
    return ui::run_submenu(submenu);
}

}  // namespace shell
