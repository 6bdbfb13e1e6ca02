// The multi-image menu screen and its dialog window.
#include <array>

#include "multi/dialog_window.h"
#include "ui/dialog.h"
#include "ui/full_screen_menu.h"
#include "ui/popup_box.h"

namespace multi {

namespace {

constexpr int16_t BACKGROUND_ATTR = 27;
constexpr ui::BoxRecord DIALOG_WINDOW = ui::popup_box(17, 20, DIALOG_ATTR);

constexpr std::string_view TITLE = " M U L T I - I M A G E  M E N U ";

}  // namespace

MenuRows menu_rows(const RunOperation& run) {
    const auto runs = [&run](MultiImageOperation operation) -> std::function<ui::AfterItem()> {
        // Rows built only for drawing get an empty action; wrapping an empty run instead would
        // give an action that throws when called.
        if (!run) return nullptr;
        // The action holds its own copy of run and operation, because the rows are used after this
        // function has returned.
        return [run, operation] { return run(operation); };
    };
    using enum MultiImageOperation;
    // The rows stand in the order of the operation numbers, since report_open_error passes an
    // operation's number as the current item: NDVI is 6 and stands sixth.
    return {{
        {"Radiometric masking.", 7, 29, 20, 24, runs(RADIOMETRIC_MASKING)},
        {"Two band ratioing.", 9, 30, 18, 25, runs(BAND_RATIOING)},
        {"Scattergram.", 11, 33, 12, 26, runs(SCATTERGRAM)},
        {"Image  arithmetic.", 13, 30, 18, 27, runs(IMAGE_ARITHMETIC)},
        {"Toggle.", 15, 35, 10, 28, runs(PAGE_TOGGLE)},
        {"NDVI.", 17, 36, 7, 66, runs(NDVI)},
    }};
}

ui::FullScreenMenu menu_of(const MenuRows& rows) {
    return {TITLE, 23, 22, 55, rows};
}

void draw_menu_screen(int current) {
    const MenuRows rows = menu_rows(nullptr);
    ui::draw_full_screen_menu(menu_of(rows), current);
}

void open_dialog_window() {
    ui::open_box(DIALOG_WINDOW, ui::FRAME_POPUP);
}

void close_dialog_window() {
    // The constant stays as it is; a copy with the background attribute clears the same area to
    // the menu's colour.
    ui::BoxRecord window = DIALOG_WINDOW;
    window.attribute = BACKGROUND_ATTR;
    ui::clear_box(window);
}

void write_prompt(std::string_view line_1, std::string_view line_2) {
    ui::put_text(ui::TextCursor::STAYS, line_1, PROMPT_ROW_1, DIALOG_TEXT_COLUMN, DIALOG_FIELD, DIALOG_ATTR);
    ui::put_text(ui::TextCursor::STAYS, line_2, PROMPT_ROW_2, DIALOG_TEXT_COLUMN, DIALOG_FIELD, DIALOG_ATTR);
}

void report_open_error(MultiImageOperation current) {
    // The operation may have left a graphics screen; the menu comes back under the message.
    draw_menu_screen(static_cast<int>(current));
    // The window opens after the menu is drawn, which would otherwise paint over it.
    open_dialog_window();
    write_prompt("", "open input file error");
    ui::read_key(ui::KeyFilter::ANY_KEY);
}

}  // namespace multi
