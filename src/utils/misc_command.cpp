// The Miscellaneous menu: five tools in a menu of their own, which comes back
// after every tool with its first item highlighted.
#include "utils/misc_command.h"

#include <array>

#include "colour/vga_256_command.h"
#include "platform/graphics_library.h"
#include "ui/dialog.h"
#include "ui/full_screen_menu.h"
#include "ui/popup_box.h"
#include "ui/screen.h"
#include "utils/file_tools.h"
#include "utils/header_text_command.h"
#include "utils/shell_command.h"

namespace utils {

namespace {

// The items in the menu's order, from 1.
enum class MiscItem { DOS_SHELL = 1, VGA_256_MODE, HEADER_TEXT, ADD_CONSTANT, CONVERT, UNDEFINED };

constexpr std::array<ui::FullScreenMenuItem, 6> ITEMS{{
    {"DOS Shell.", 7, 35},
    {"VGA 256 mode.", 9, 33},
    {"Header Text.", 11, 34},
    {"Add Constant.", 13, 33},
    {"Convert.", 15, 36},
    {"Undefined.", 17, 35},
}};

constexpr std::string_view TITLE = " M I S C E L L A N E O U S   M E N U ";
constexpr int TITLE_COLUMN = 21;
constexpr ui::FullScreenMenu MENU{TITLE, TITLE_COLUMN, 20, 58, ITEMS};
constexpr int UNDEFINED_HELP_PAGE = 67;
constexpr int HELP_PAGE_BASE = 46;
constexpr ui::BoxRecord DIALOG_BOX = ui::popup_box(17, 20, 46);

// False when the tool asks the menu to give way to the main menu.
bool run_item(pc::Machine& machine, MiscItem item, const MiscItems& items, bool vga_available) {
    ui::open_box(DIALOG_BOX, ui::FRAME_POPUP);
    ui::show_text_cursor(true);
    switch (item) {
        case MiscItem::DOS_SHELL:
            shell_command(machine);
            break;
        case MiscItem::VGA_256_MODE: {
            colour::Vga256Items vga{.store = items.store,
                                    .image = items.image,
                                    .display = items.display,
                                    .selection_box = items.selection.selection_box};
            bool leave_menu = false;
            colour::vga_256_command(machine.dos, vga, vga_available, leave_menu);
            if (leave_menu) return false;
            break;
        }
        case MiscItem::HEADER_TEXT:
            header_text_command(items.image.header_text);
            break;
        case MiscItem::ADD_CONSTANT:
            add_constant_command(machine.dos);
            break;
        case MiscItem::CONVERT:
            convert_command(machine.dos);
            break;
        case MiscItem::UNDEFINED:
            break;
    }
    return true;
}

}  // namespace

void misc_command(const MiscItems& items, pc::Machine& machine) {
    // Whether the 256-colour mode exists is found out once on every entry.
    const bool vga_available = pc::graphics_set_mode(ui::MODE_VGA256);
    for (;;) {
        ui::draw_full_screen_menu(MENU, 1);
        int item = 1;
        for (;;) {
            int key = 0;
            ui::read_key(ui::KeyFilter::MENU, key);
            if (key == ui::KEY_UP || key == ui::KEY_DOWN) {
                ui::move_menu_highlight(MENU, key, item);
            } else if (key == ui::KEY_H) {
                ui::show_menu_help(static_cast<MiscItem>(item) == MiscItem::UNDEFINED ? UNDEFINED_HELP_PAGE
                                                                                      : HELP_PAGE_BASE + item);
            } else if (key == ui::KEY_ESC) {
                items.image.image_displayed = false;
                return;
            } else if (key == ui::KEY_ENTER) {
                if (!run_item(machine, static_cast<MiscItem>(item), items, vga_available)) return;
                break;
            }
        }
    }
}

}  // namespace utils
