// The Filters menu: five filters, two on the image in memory and three from
// file to file.
#include "filters/filters_menu.h"

#include <array>
#include <string_view>

#include "filters/filter_dialogs.h"
#include "filters/memory_filters.h"
#include "ui/dialog.h"
#include "ui/full_screen_menu.h"
#include "ui/popup_box.h"
#include "ui/screen.h"

namespace filters {

namespace {

constexpr ui::AttrWord BOX_ATTR = 46;
constexpr int ITEMS = 6;
constexpr int ITEM_SMOOTH = 1;
constexpr int ITEM_GRADIENTS = 2;
constexpr int FIRST_HELP_PAGE = 59;

constexpr std::array<ui::FullScreenMenuItem, ITEMS> ENTRIES{{
    {"Smooth.", 7, 36, 7},
    {"Gradients.", 9, 35, 10},
    {"3x3 Filter.", 11, 34, 11},
    {"Texture Filter.", 13, 32, 15},
    {"Median Filter.", 15, 33, 14},
    {"Undefined.", 17, 35, 13},
}};

constexpr ui::FullScreenMenu MENU{" I M A G E   F I L T E R S   M E N U ", 21, 20, 58, ENTRIES};

void no_image_message() {
    ui::open_box(ui::popup_box(17, 20, BOX_ATTR), ui::FRAME_POPUP);
    ui::put_text(0, "No image loaded, please load image", 18, ui::POPUP_TEXT_COLUMN, 45, BOX_ATTR);
    ui::put_text(0, "Hit any key to continue.", 19, ui::POPUP_TEXT_COLUMN, 45, BOX_ATTR);
    int key = 0;
    ui::read_key(ui::KeyFilter::ANY_KEY, key);
}

enum class Outcome { MENU_AGAIN, BACK_TO_MAIN };

Outcome run_item(pc::Dos& dos, const FiltersItems& items, int item) {
    if (item == ITEM_SMOOTH || item == ITEM_GRADIENTS) {
        if (!items.image.image_loaded) {
            no_image_message();
            return Outcome::BACK_TO_MAIN;
        }
        const MemoryFilterItems memory{.store = items.store, .image = items.image, .display = items.display};
        if (item == ITEM_SMOOTH) {
            smooth_image(memory);
        } else {
            gradient_image(memory);
        }
    } else if (item == ITEM_3X3 || item == ITEM_TEXTURE || item == ITEM_MEDIAN) {
        choose_filter_input(dos, item);
    }
    return Outcome::MENU_AGAIN;
}

}  // namespace

void filters_menu(const FiltersItems& items, pc::Dos& dos) {
    for (;;) {
        int current = 1;
        ui::draw_full_screen_menu(MENU, current);
        for (;;) {
            int key = 0;
            ui::read_key(ui::KeyFilter::MENU, key);
            if (key == ui::KEY_UP || key == ui::KEY_DOWN) {
                ui::move_menu_highlight(MENU, key, current);
            } else if (key == ui::KEY_H) {
                ui::show_menu_help(FIRST_HELP_PAGE + current);
            } else if (key == ui::KEY_ESC) {
                return;
            } else if (key == ui::KEY_ENTER) {
                break;
            }
        }
        if (run_item(dos, items, current) == Outcome::BACK_TO_MAIN) return;
    }
}

}  // namespace filters
