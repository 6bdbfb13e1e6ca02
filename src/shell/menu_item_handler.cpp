/*
 * Carries out the part of a main menu item that happens before control returns to the menu. The
 * item's entry in ITEM_HANDLING drives it: open the box if the item wants it early, ask for a
 * missing or undisplayed image, then load, save, run a submenu or do nothing more. A yes to a
 * question swaps the item for the one that supplies what is missing and goes round again. The
 * resulting code goes back into menu_choice, from which main_menu decides whether to stay or
 * leave.
 */
#include "shell/menu_item_handler.h"

#include <cassert>

#include "image/load_dialog.h"
#include "image/save_dialog.h"
#include "platform/machine.h"
#include "shell/menu_items.h"
#include "shell/menu_questions.h"
#include "shell/modify_image_submenu.h"
#include "shell/stretch_submenu.h"
#include "ui/dialog.h"

namespace shell {

namespace {

constexpr int FILE_NAME_COLUMN = 33;

// A box covers item, the item beside it (item + 8) and the pair below (item + 1,
// item + 9); the numbers past 16 wrap to the left column.
void draw_items_under_box(int item, bool highlight_item) {
    // Item 4 redraws 4, 12, 5 and 13. Item 12 uses the same box and redraws 12, 20, 13 and 21,
    // where 20 and 21 stand for 4 and 5.
    draw_menu_item(highlight_item ? MENU_HIGHLIGHT_ATTR : MENU_NORMAL_ATTR, item);
    draw_menu_item(MENU_NORMAL_ATTR, item + 8);
    draw_menu_item(MENU_NORMAL_ATTR, item + 1);
    draw_menu_item(MENU_NORMAL_ATTR, item + 9);
}

// The highlight goes to the item chosen, the other item of the box's rows stays normal.
void draw_pair(int item) {
    draw_menu_item(MENU_HIGHLIGHT_ATTR, item);
    draw_menu_item(MENU_NORMAL_ATTR, item + 8);
}

// A yes to a question leads to these items. They index ITEM_HANDLING, so they must change along
// with the table's order.
constexpr int LOAD_IMAGE_ITEM = 1;
constexpr int DISPLAY_IMAGE_ITEM = 4;

image::LoadKind load_kind(ItemAction action) {
    if (action == ItemAction::LOAD_LUT) return image::LoadKind::LUT;
    if (action == ItemAction::LOAD_PALETTE) return image::LoadKind::PALETTE;
    return image::LoadKind::IMAGE;
}

image::SaveKind save_kind(ItemAction action) {
    if (action == ItemAction::SAVE_LUT) return image::SaveKind::LUT;
    if (action == ItemAction::SAVE_PALETTE) return image::SaveKind::PALETTE;
    return image::SaveKind::IMAGE;
}

}  // namespace

// Entry 0 is only a placeholder, so 0 is refused like the codes from 17 up. Testing the lower
// bound first also keeps a negative code from becoming a huge index in the cast.
const ItemHandling* handling_of(int code) {
    if (code < 1 || code >= static_cast<int>(ITEM_HANDLING.size())) return nullptr;
    return &ITEM_HANDLING[static_cast<size_t>(code)];
}

bool need_met(ItemNeed need, bool image_loaded, bool image_displayed) {
    switch (need) {
        case ItemNeed::NOTHING:
            return true;
        case ItemNeed::IMAGE:
            return image_loaded;
        case ItemNeed::DISPLAYED_IMAGE:
            return image_loaded && image_displayed;
    }
    // Reached only by a value outside the enumerators, which counts as a need not met.
    return false;
}

void handle_menu_item(ProgramState& program, pc::Dos& dos) {
    image::SharedState& state = program.state;
    int item = state.menu_choice;
    // The loop below dereferences handling_of(item) without a test, so menu_choice must be 1 to 16
    // on entry.
    assert(handling_of(item) != nullptr && "the menu hands over one of its items");
    image::LoadItems load_items{.store = program.store,
                                .image = state.image,
                                .display = state.display,
                                .histogram_cache = state.histogram_cache,
                                .selection = state.selection};
    const image::SaveItems save_items{.store = program.store, .image = state.image, .display = state.display};

    const auto load = [&](const ItemHandling& handling) {
        int status = image::LOAD_FINISHED;
        do {
            // Opened inside the loop because each attempt ends by clearing the box; a retry needs
            // it drawn again.
            open_popup_box(handling.box);
            const image::LoadRequest request{.kind = load_kind(handling.action),
                                             .prompt = "Enter filename:",
                                             .input_column = FILE_NAME_COLUMN,
                                             .loading_title = {},
                                             .whole_image = false,
                                             .restore_covered = restore_menu_rows};
            int answer = 0;
            image::load_file(dos, request, load_items, answer, status);
            clear_popup_area(handling.box);
            draw_pair(handling.box);
        } while (status == image::LOAD_TRY_AGAIN);
    };

    // No box is opened here: the LUT and palette items have box_first set, so theirs is already on
    // the screen.
    const auto save = [&](const ItemHandling& handling) {
        image::save_file(dos, save_kind(handling.action), save_items, ui::FRAME_POPUP);
        // The image's save dialog lies over rows 5-7, the area of the first pop-up box.
        clear_popup_area(handling.action == ItemAction::SAVE_IMAGE ? 1 : handling.box);
        draw_pair(item);
    };

    // The loop runs again when a question sends the user to another item first:
    // "Load image." after the load question, "Display image." after the view question.
    for (;;) {
        // Looked up anew on each turn, since a yes below changes item. There are at most two
        // turns: item 1 needs nothing, and item 4 is reached only with an image loaded.
        const ItemHandling& handling = *handling_of(item);
        if (handling.box_first) open_popup_box(handling.box);

        // Asked before the view question, because an item that needs a displayed image needs a
        // loaded one first.
        if (handling.need != ItemNeed::NOTHING && !state.image.image_loaded) {
            const bool yes = ask_load_question(handling.box);
            clear_popup_area(handling.box);
            // After a no the highlight returns to the item; after a yes it is left off, as it
            // moves to the item that runs next.
            draw_items_under_box(item, !yes);
            redraw_bottom_border();
            // The item stays in menu_choice with its need unmet, which keeps main_menu open:
            // Cursor without an image leaves 12 there, and stays_in_menu returns true.
            if (!yes) break;
            // The image is loaded at once, as if "Load image." had been chosen.
            item = LOAD_IMAGE_ITEM;
            continue;
        }
        if (handling.need == ItemNeed::DISPLAYED_IMAGE && !state.image.image_displayed) {
            const bool yes = ask_view_question(handling.box);
            clear_popup_area(handling.box);
            draw_items_under_box(item, !yes);
            if (!yes) break;
            // Displaying the image is what "Display image." does.
            item = DISPLAY_IMAGE_ITEM;
            // Item 4 is a command, so the next turn only passes its code on and the main loop does
            // the drawing. The item first chosen is not resumed; the user has to pick it again.
            continue;
        }

        switch (handling.action) {
            case ItemAction::LOAD_IMAGE:
            case ItemAction::LOAD_LUT:
            case ItemAction::LOAD_PALETTE:
                load(handling);
                break;
            case ItemAction::SAVE_IMAGE:
            case ItemAction::SAVE_LUT:
            case ItemAction::SAVE_PALETTE:
                save(handling);
                break;
            case ItemAction::STRETCH_SUBMENU:
                // A submenu's code replaces the item. One past 16, such as 17 for the linear
                // stretch, has no handling entry, so the menu closes and the main loop runs it.
                item = stretch_submenu();
                break;
            case ItemAction::MODIFY_IMAGE_SUBMENU:
                item = modify_image_submenu();
                break;
            // The item's own number is already the main loop's code, so item is left as it is.
            case ItemAction::COMMAND:
                break;
        }
        // Leaves the for loop; the breaks inside the switch end only the switch.
        break;
    }
    state.menu_choice = static_cast<int16_t>(item);
}

}  // namespace shell
