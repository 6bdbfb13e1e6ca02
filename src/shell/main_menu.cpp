#include "shell/main_menu.h"

#include <array>
#include <cassert>

#include "shell/menu_item_handler.h"
#include "shell/menu_items.h"
#include "ui/dialog.h"
#include "ui/full_screen_menu.h"
#include "ui/screen.h"

namespace shell {

namespace {

constexpr int16_t BACKGROUND_ATTR = 0x1B;
constexpr ui::AttrWord TITLE_ATTR = 0x1F;

constexpr int ITEMS = 16;

// Up and Down run through all 16 items in a ring; Left and Right jump to the
// item on the same row of the other column.
constexpr std::array<int, ITEMS + 1> UP_TABLE{0, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::array<int, ITEMS + 1> DOWN_TABLE{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1};
constexpr std::array<int, ITEMS + 1> SIDE_TABLE{0, 9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8};

void draw_menu_screen(int highlighted) {
    ui::open_box({0, 0, 0, 79, 24, BACKGROUND_ATTR}, ui::FRAME_SOLID);
    ui::put_text(ui::TextCursor::STAYS, " M A I N   M E N U ", 2, 30, 19, TITLE_ATTR);
    ui::draw_frame({0, 29, 1, 49, 3, BACKGROUND_ATTR}, ui::FRAME_SINGLE);
    ui::open_box({0, 9, 4, 69, 22, BACKGROUND_ATTR}, ui::FRAME_DOUBLE);
    draw_menu_item(MENU_HIGHLIGHT_ATTR, highlighted);
    for (int item = 1; item <= ITEMS; ++item) {
        if (item != highlighted) draw_menu_item(MENU_NORMAL_ATTR, item);
    }
}

// After the in-menu part of an item: the menu stays for the codes of items that
// were done in the menu or refused for want of an image; the commands whose need
// is met and the submenus' commands go to the main loop.
bool stays_in_menu(int code, bool image_loaded, bool image_displayed) {
    const ItemHandling* handling = handling_of(code);
    if (handling == nullptr) return false;
    return handling->action != ItemAction::COMMAND || !need_met(handling->need, image_loaded, image_displayed);
}

}  // namespace

int next_menu_item(int item, int key) {
    assert(item >= 1 && item <= ITEMS && "the highlight is always on one of the 16 items");
    const auto index = static_cast<size_t>(item);
    switch (key) {
        case ui::KEY_UP:
            return UP_TABLE[index];
        case ui::KEY_DOWN:
            return DOWN_TABLE[index];
        case ui::KEY_LEFT:
        case ui::KEY_RIGHT:
            return SIDE_TABLE[index];
        default:
            return item;
    }
}

void main_menu(ProgramState& program, pc::Dos& dos) {
    image::SharedState& state = program.state;
    int16_t& menu_choice = state.menu_choice;

    // Enter on an item: the commands whose need is met at once go to the main
    // loop; the others run their part in the menu first (a load, a save, a
    // question, a submenu), which leaves the code the menu goes on with.
    const auto enter = [&] {
        // A new image is not on the graphics page yet.
        if (image::pages_stale(state.image, state.display)) state.image.image_displayed = false;
        const ItemHandling& handling = *handling_of(menu_choice);
        if (handling.at_once && need_met(handling.need, state.image.image_loaded, state.image.image_displayed))
            return ui::AfterItem::LEAVE;
        handle_menu_item(program, dos);
        ui::show_text_cursor(false);
        return stays_in_menu(menu_choice, state.image.image_loaded, state.image.image_displayed) ? ui::AfterItem::STAY
                                                                                                 : ui::AfterItem::LEAVE;
    };
    std::array<ui::MenuRow, ITEMS> rows{};
    for (int item = 1; item <= ITEMS; ++item) {
        const MenuItem& shown = MENU_ITEMS[static_cast<size_t>(item - 1)];
        // Each item's help page carries its number.
        rows[static_cast<size_t>(item - 1)] = {shown.text, shown.row, shown.column, 0, item, enter};
    }
    const ui::FullScreenMenu menu{
        .rows = rows,
        .layout = {.draw_screen =
                       [](int current) {
                           ui::set_video_mode(ui::MODE_TEXT);
                           ui::show_text_cursor(false);
                           draw_menu_screen(current);
                       },
                   .draw_item =
                       [](int item, bool highlighted) {
                           draw_menu_item(highlighted ? MENU_HIGHLIGHT_ATTR : MENU_NORMAL_ATTR, item);
                       },
                   .next_item = next_menu_item},
    };

    // The highlight starts on "Load image.".
    menu_choice = 1;
    if (ui::run_full_screen_menu(menu, menu_choice) == ui::MenuEnd::ESCAPED) {
        ui::set_video_mode(ui::MODE_TEXT);
        menu_choice = code_of(MenuChoice::END);
    }
}

}  // namespace shell
