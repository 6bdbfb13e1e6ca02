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
constexpr int SAVE_IMAGE_ITEM = 9;
constexpr int FILTERS_CODE = 13;

void draw_item(int attribute, int item) {
    draw_menu_item(attribute, item);
}

// A box covers item c, the item beside it (c + 8) and the pair below (c + 1, c + 9);
// the numbers past 16 wrap to the left column.
void draw_items_under_box(int c, bool highlight_c) {
    draw_item(highlight_c ? MENU_HIGHLIGHT_ATTR : MENU_NORMAL_ATTR, c);
    draw_item(MENU_NORMAL_ATTR, c + 8);
    draw_item(MENU_NORMAL_ATTR, c + 1);
    draw_item(MENU_NORMAL_ATTR, c + 9);
}

// The highlight goes to the item chosen, the other item of the box's rows stays normal.
void draw_pair(int c) {
    draw_item(MENU_HIGHLIGHT_ATTR, c);
    draw_item(MENU_NORMAL_ATTR, c + 8);
}

}  // namespace

void handle_menu_item(MainMenuItems& items) {
    int c = items.menu_choice;
    const bool& image_loaded = items.image_loaded;
    const bool& image_displayed = items.image_displayed;
    image::LoadItems load_items{
        items.store,        items.load_selection,  items.LUT,           items.palette,         items.dimensions,
        items.view,         items.histogram_key,   items.selection_box, items.image_loaded,    items.load_parity,
        items.image_masked, items.exact_placement, items.line_buffer,   items.has_file_header, items.header_text};
    image::SaveItems save_items{items.store, items.LUT,         items.palette,    items.dimensions,
                                items.view,  items.line_buffer, items.header_text};
    assert(c >= 1 && c <= 16 && "the menu hands over one of its items");
    // Set when c came from "Cursor." or "Transect.", so that a refusal highlights that item again.
    bool mark = false;
    // The view question asked for "Cursor." and "Transect." always goes back to them on No.
    bool back_to_right_column = false;

    const auto load = [&](int kind) {
        int status = image::LOAD_FINISHED;
        do {
            open_popup_box(kind);
            image::LoadRequest request;
            request.kind = kind;
            request.prompt = "Enter filename:";
            request.input_column = FILE_NAME_COLUMN;
            request.whole_image = false;
            request.restore_covered = restore_menu_rows;
            int answer = 0;
            image::load_file(pc::machine().dos, request, load_items, answer, status);
            clear_popup_area(kind);
            draw_pair(kind);
        } while (status == image::LOAD_TRY_AGAIN);
    };

    const auto save_image = [&] {
        image::save_file(pc::machine().dos, image::SAVE_IMAGE, save_items, ui::FRAME_POPUP);
        // The save dialog's box lies over rows 5-7, the area of the first pop-up box.
        clear_popup_area(1);
        draw_pair(SAVE_IMAGE_ITEM);
        c = SAVE_IMAGE_ITEM;
    };

    // Returns true when the user wants the image displayed first (c is then 4).
    const auto view_question = [&]() -> bool {
        bool yes = false;
        ask_view_question(c, yes);
        clear_popup_area(c);
        if (yes) {
            draw_items_under_box(c, false);
            c = 4;
            return true;
        }
        if (mark || back_to_right_column) c += 8;
        draw_items_under_box(c, true);
        return false;
    };

    for (;;) {
        if (c <= 3) {
            load(c);
            break;
        }
        if (c <= 9) {
            if (!image_loaded) {
                bool yes = false;
                ask_load_question(c, yes);
                clear_popup_area(c);
                if (yes) {
                    draw_items_under_box(c, false);
                    redraw_bottom_border();
                    // The image is loaded at once, as if "Load image." had been chosen.
                    c = 1;
                    continue;
                }
                if (mark) c += 8;
                draw_items_under_box(c, true);
                redraw_bottom_border();
                break;
            }
            if (image_displayed) {
                if (c == 6) {
                    int choice = c;
                    stretch_submenu(choice);
                    c = choice;
                } else if (c == 7) {
                    int choice = c;
                    modify_image_submenu(choice);
                    c = choice;
                } else if (c == SAVE_IMAGE_ITEM) {
                    save_image();
                }
                break;
            }
            if (c == 4 || c == 5) break;
            if (c == SAVE_IMAGE_ITEM) {
                save_image();
                break;
            }
            if (view_question()) {
                // Displaying the image is what "Display image." does: start over with it.
                mark = false;
                back_to_right_column = false;
                continue;
            }
            break;
        }

        // The right column: 10 -> 2, 11 -> 3, 12 -> 4, 13 -> 5, 15 -> 7.
        assert(((c >= 10 && c <= 13) || c == 15) && "the menu returns 14 and 16 itself");
        c -= 8;
        if (c != 5) open_popup_box(c);
        if (c == 4 || c == 7) {
            if (!image_loaded) {
                mark = true;
                continue;
            }
            back_to_right_column = true;
            if (view_question()) {
                back_to_right_column = false;
                continue;
            }
            break;
        }
        if (c == 5) {
            c = FILTERS_CODE;
            break;
        }
        image::save_file(pc::machine().dos, c == 2 ? image::SAVE_LUT : image::SAVE_PALETTE, save_items,
                         ui::FRAME_POPUP);
        clear_popup_area(c);
        c += 8;
        draw_pair(c);
        break;
    }
    items.menu_choice = static_cast<int16_t>(c);
}

}  // namespace shell
