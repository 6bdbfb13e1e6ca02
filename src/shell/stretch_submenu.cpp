#include "shell/stretch_submenu.h"

#include <array>

#include "shell/menu_items.h"
#include "ui/dialog.h"
#include "ui/popup_box.h"

namespace shell {

namespace {

constexpr std::array<ui::SubmenuEntry, 3> STRETCH_ENTRIES{{
    {1, "Linear stretch.", 16, 22},
    {2, "Histogram equalization.", 18, 28},
    {3, "Manual stretch.", 16, 42},
}};

// Every arrow goes on to the next entry, from the last back to the first.
int next_stretch_entry(int current, int /*key*/) {
    return (current + 1) % static_cast<int>(STRETCH_ENTRIES.size());
}

// The box covered the rows of items 6, 14, 7 and 15; "Modify LUT." stays current.
void restore_stretch_items() {
    for (int item : {14, 7, 15}) draw_menu_item(MENU_NORMAL_ATTR, item);
    draw_menu_item(MENU_HIGHLIGHT_ATTR, 6);
}

}  // namespace

int stretch_submenu() {
    const ui::Submenu menu{
        ui::popup_box(15, 19, 0x2E), STRETCH_ENTRIES, next_stretch_entry, 16, 6, restore_stretch_items,
    };
    return ui::run_submenu(menu);
}

}  // namespace shell
