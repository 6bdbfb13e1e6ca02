// The Miscellaneous menu: five tools in a menu of their own, which comes back
// after every tool with its first item highlighted.
#include "utils/misc_command.h"

#include <array>

#include "colour/vga_256_command.h"
#include "ui/dialog.h"
#include "ui/full_screen_menu.h"
#include "ui/popup_box.h"
#include "ui/screen.h"
#include "utils/add_constant_command.h"
#include "utils/convert_command.h"
#include "utils/dos_shell_command.h"
#include "utils/header_text_command.h"

namespace utils {

namespace {

constexpr std::string_view TITLE = " M I S C E L L A N E O U S   M E N U ";
constexpr int TITLE_COLUMN = 21;
constexpr ui::BoxRecord DIALOG_BOX = ui::popup_box(17, 20, 46);

// Every tool starts in the menu's dialog box, the text cursor on.
void open_dialog_box() {
    ui::open_box(DIALOG_BOX, ui::FRAME_POPUP);
    ui::show_text_cursor(true);
}

ui::AfterItem dos_shell(pc::Machine& machine) {
    open_dialog_box();
    dos_shell_command(machine);
    return ui::AfterItem::FIRST_ITEM;
}

// Without a displayed image the menu gives way to the main menu.
ui::AfterItem vga_256_mode(pc::Dos& dos, const MiscItems& items, bool vga_available) {
    open_dialog_box();
    colour::Vga256Items vga{.store = items.store,
                            .image = items.image,
                            .display = items.display,
                            .selection_box = items.selection.selection_box};
    const bool leave_menu = colour::vga_256_command(dos, vga, vga_available);
    return leave_menu ? ui::AfterItem::LEAVE : ui::AfterItem::FIRST_ITEM;
}

ui::AfterItem header_text(image::HeaderText& header_text) {
    open_dialog_box();
    header_text_command(header_text);
    return ui::AfterItem::FIRST_ITEM;
}

ui::AfterItem file_tool(pc::Dos& dos, void (*tool)(pc::Dos&)) {
    open_dialog_box();
    tool(dos);
    return ui::AfterItem::FIRST_ITEM;
}

ui::AfterItem undefined() {
    open_dialog_box();
    return ui::AfterItem::FIRST_ITEM;
}

}  // namespace

void misc_command(const MiscItems& items, pc::Machine& machine) {
    // Whether the 256-colour mode exists is found out once on every entry.
    const bool vga_available = ui::try_video_mode(ui::MODE_VGA256);
    pc::Dos& dos = machine.dos;
    const std::array<ui::MenuRow, 6> rows{{
        {"DOS Shell.", 7, 35, 0, 47, [&] { return dos_shell(machine); }},
        {"VGA 256 mode.", 9, 33, 0, 48, [&] { return vga_256_mode(dos, items, vga_available); }},
        {"Header Text.", 11, 34, 0, 49, [&] { return header_text(items.image.header_text); }},
        {"Add Constant.", 13, 33, 0, 50, [&] { return file_tool(dos, add_constant_command); }},
        {"Convert.", 15, 36, 0, 51, [&] { return file_tool(dos, convert_command); }},
        {"Undefined.", 17, 35, 0, 67, [] { return undefined(); }},
    }};
    if (ui::run_full_screen_menu({TITLE, TITLE_COLUMN, 20, 58, rows}) == ui::MenuEnd::ESCAPED)
        items.image.image_displayed = false;
}

}  // namespace utils
