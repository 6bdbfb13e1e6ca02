// The small submenus of the main menu: a pop-up box of entries, moved through with
// the arrows, in their own colours while they are open.
#include <cassert>

#include "platform/machine.h"
#include "ui/dialog.h"
#include "ui/help.h"

namespace ui {

namespace {

constexpr AttrWord ENTRY_HIGHLIGHT = 0x2C;
constexpr AttrWord ENTRY_NORMAL = 0x26;
constexpr int16_t CLEARED_AREA = 0x1F;

void draw_entry(const SubmenuEntry& entry, AttrWord attr) {
    put_text(TextCursor::STAYS, entry.text, entry.row, entry.column, static_cast<int>(entry.text.size()), attr);
}

}  // namespace

// Runs until Enter or Esc and tells the caller by number what was chosen. Enter gives code_base
// plus the entry's number, so a code_base of 40 and an entry numbered 3 would return 43. Esc gives
// item_number instead.
int run_submenu(const Submenu& submenu) {
    assert(!submenu.entries.empty() && submenu.next_entry != nullptr && "a submenu has entries and a way through them");
    assert(submenu.restore_menu != nullptr && "Esc puts the main-menu items under the box back");
    apply_palette(SUBMENU_TEXT_PALETTE);
    open_box(submenu.box, FRAME_POPUP);
    for (size_t i = 0; i < submenu.entries.size(); ++i) {
        draw_entry(submenu.entries[i], i == 0 ? ENTRY_HIGHLIGHT : ENTRY_NORMAL);
    }

    size_t current = 0;
    for (;;) {
        const int key = read_key(KeyFilter::MENU);
        switch (key) {
            case KEY_UP:
            case KEY_DOWN:
            case KEY_LEFT:
            case KEY_RIGHT: {
                const int next = submenu.next_entry(static_cast<int>(current), key);
                // A negative result means the arrow leads nowhere from here. The break leaves only
                // the switch, and the loop reads the next key.
                if (next < 0) break;
                assert(static_cast<size_t>(next) < submenu.entries.size() && "the move table names an entry");
                // The old entry is repainted before current changes, because current is the only
                // record of which entry is highlighted.
                draw_entry(submenu.entries[current], ENTRY_NORMAL);
                current = static_cast<size_t>(next);
                draw_entry(submenu.entries[current], ENTRY_HIGHLIGHT);
                break;
            }
            case KEY_H:
                // Help is shown in the standard colours, under the same code Enter would return
                // for this entry. The submenu palette goes back on afterwards, and current is
                // untouched.
                apply_palette(STANDARD_TEXT_PALETTE);
                show_help_screen(submenu.code_base + submenu.entries[current].number);
                apply_palette(SUBMENU_TEXT_PALETTE);
                show_page_0();
                break;
            case KEY_ENTER:
                // The submenu colours stay until the command's mode switch resets the registers.
                return submenu.code_base + submenu.entries[current].number;
            case KEY_ESC: {
                apply_palette(STANDARD_TEXT_PALETTE);
                // The submenu is const, so a copy of the box record takes the clearing attribute.
                // The area is cleared before restore_menu runs, since clearing later would wipe
                // out the items it puts back.
                BoxRecord area = submenu.box;
                area.attribute = CLEARED_AREA;
                clear_box(area);
                submenu.restore_menu();
                return submenu.item_number;
            }
            default:
                break;
        }
    }
}

}  // namespace ui
