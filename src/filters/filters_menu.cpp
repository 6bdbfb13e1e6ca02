// The Filters menu: five filters, two on the image in memory and three from
// file to file.
#include "filters/filters_menu.h"

#include <array>
#include <string_view>

#include "filters/filter_dialogs.h"
#include "filters/memory_filters.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/screen.h"

namespace filters {

namespace {

constexpr int16_t BACKGROUND_ATTR = 27;
constexpr ui::AttrWord NORMAL_ATTR = 31;
constexpr ui::AttrWord CURRENT_ATTR = 28;
constexpr ui::AttrWord BOX_ATTR = 46;
constexpr int ITEMS = 6;
constexpr int ITEM_SMOOTH = 1;
constexpr int ITEM_GRADIENTS = 2;
constexpr int FIRST_HELP_PAGE = 59;

struct MenuEntry {
    std::string_view text;
    int row = 0;
    int column = 0;
    int length = 0;
};

constexpr std::array<MenuEntry, ITEMS> ENTRIES{{
    {"Smooth.", 7, 36, 7},
    {"Gradients.", 9, 35, 10},
    {"3x3 Filter.", 11, 34, 11},
    {"Texture Filter.", 13, 32, 15},
    {"Median Filter.", 15, 33, 14},
    {"Undefined.", 17, 35, 13},
}};

void draw_entry(int item, ui::AttrWord attr) {
    const MenuEntry& entry = ENTRIES[static_cast<size_t>(item - 1)];
    ui::put_text(0, entry.text, entry.row, entry.column, entry.length, attr);
}

void draw_menu(int current) {
    ui::set_video_mode(ui::MODE_TEXT);
    ui::show_text_cursor(false);
    ui::open_box(ui::BoxRecord{0, 0, 0, 79, 24, BACKGROUND_ATTR}, ui::FRAME_SOLID);
    ui::put_text(0, " I M A G E   F I L T E R S   M E N U ", 2, 21, 37, NORMAL_ATTR);
    ui::draw_frame(ui::BoxRecord{0, 20, 1, 58, 3, BACKGROUND_ATTR}, ui::FRAME_SINGLE);
    ui::open_box(ui::BoxRecord{0, 9, 4, 69, 22, BACKGROUND_ATTR}, ui::FRAME_DOUBLE);
    for (int item = 1; item <= ITEMS; ++item) draw_entry(item, item == current ? CURRENT_ATTR : NORMAL_ATTR);
}

void no_image_message() {
    ui::open_box(ui::BoxRecord{0, 15, 17, 63, 20, BOX_ATTR}, ui::FRAME_POPUP);
    ui::put_text(0, "No image loaded, please load image", 18, 17, 45, BOX_ATTR);
    ui::put_text(0, "Hit any key to continue.", 19, 17, 45, BOX_ATTR);
    int key = 0;
    ui::read_key(0, key);
}

enum class Outcome { MENU_AGAIN, BACK_TO_MAIN };

Outcome run_item(FiltersItems& items, int item) {
    if (item == ITEM_SMOOTH || item == ITEM_GRADIENTS) {
        if (!items.image_loaded) {
            no_image_message();
            return Outcome::BACK_TO_MAIN;
        }
        MemoryFilterItems memory{items.store,           items.view,       items.LUT, items.palette, items.dimensions,
                                 items.exact_placement, items.row_offsets};
        if (item == ITEM_SMOOTH) {
            smooth_image(memory);
        } else {
            gradient_image(memory);
        }
    } else if (item == ITEM_3X3 || item == ITEM_TEXTURE || item == ITEM_MEDIAN) {
        choose_filter_input(item);
    }
    return Outcome::MENU_AGAIN;
}

}  // namespace

void filters_menu(FiltersItems& items) {
    for (;;) {
        int current = 1;
        draw_menu(current);
        for (;;) {
            int key = 0;
            ui::read_key(1, key);
            if (key == ui::KEY_UP || key == ui::KEY_DOWN) {
                draw_entry(current, NORMAL_ATTR);
                current = key == ui::KEY_UP ? (current + ITEMS - 2) % ITEMS + 1 : current % ITEMS + 1;
                draw_entry(current, CURRENT_ATTR);
            } else if (key == ui::KEY_H) {
                ui::show_help_screen(FIRST_HELP_PAGE + current);
                ui::show_page_0();
            } else if (key == ui::KEY_ESC) {
                return;
            } else if (key == ui::KEY_ENTER) {
                break;
            }
        }
        if (run_item(items, current) == Outcome::BACK_TO_MAIN) return;
    }
}

}  // namespace filters
