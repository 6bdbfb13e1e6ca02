/*
 * Describes, opens and blanks the pop-up boxes of menu items 1 to 9, and asks yes/no questions
 * inside them. Opening and blanking both take their rows from one table, so the area cleared is
 * the area that was opened. A question opens its own box first; nothing here blanks that box after
 * the answer, which takes a separate call to clear_popup_area.
 */
#include "shell/menu_questions.h"

#include <array>
#include <cassert>
#include <string>
#include <string_view>

#include "ui/popup_box.h"
#include "ui/screen.h"

namespace shell {

namespace {

constexpr int16_t POPUP_ATTR = 0x2E;
constexpr int16_t CLEARED_ATTR = 0x1F;
constexpr int16_t BACKGROUND_ATTR = 0x1B;
constexpr ui::AttrWord ANSWER_ATTR = 0x2D;
constexpr int TEXT_COLUMN = ui::POPUP_TEXT_COLUMN;
constexpr int ANSWER_COLUMN = 54;
constexpr int TEXT_LENGTH = 45;

struct PopupRows {
    int top = 0;
    int bottom = 0;
    // Stays 0 for items 1 to 3, whose three-row boxes have a single row inside the frame; ask
    // asserts on it.
    int question_row = 0;  // the statement's row; the question goes one below
};

// Each box covers the rows of its item and of the item beside it in the other column.
constexpr std::array<PopupRows, 9> POPUP_ROWS{{
    {5, 7, 0},
    {7, 9, 0},
    {9, 11, 0},
    {11, 14, 12},
    {13, 16, 14},
    {15, 18, 16},
    {17, 20, 18},
    {19, 22, 20},
    {5, 8, 6},
}};

const PopupRows& rows_of(int item) {
    assert(item >= 1 && item <= 9 && "only items 1-9 have pop-up boxes");
    return POPUP_ROWS[static_cast<size_t>(item - 1)];
}

// Opens the box before writing, since opening blanks its whole area. For item 4 the box spans rows
// 11 to 14, the statement stands on row 12 and the question on row 13.
bool ask(int item, std::string_view statement, std::string_view question) {
    const int row = rows_of(item).question_row;
    assert(row > 0 && "the item asks no question");
    open_popup_box(item);
    ui::put_text(ui::TextCursor::STAYS, statement, row, TEXT_COLUMN, TEXT_LENGTH,
                 static_cast<ui::AttrWord>(POPUP_ATTR));
    ui::show_text_cursor(true);
    ui::YesNoQuestion q;
    q.text = question;
    q.row = row + 1;
    q.column = TEXT_COLUMN;
    q.length = TEXT_LENGTH;
    q.answer_column = ANSWER_COLUMN;
    q.attr = static_cast<ui::AttrWord>(POPUP_ATTR);
    q.answer_attr = ANSWER_ATTR;
    q.esc_means_no = true;
    q.please_answer = false;
    return ui::ask_yes_no(q).yes;
}

}  // namespace

ui::BoxRecord popup_box(int item) {
    const PopupRows& rows = rows_of(item);
    return ui::popup_box(rows.top, rows.bottom, POPUP_ATTR);
}

void open_popup_box(int item) {
    ui::open_box(popup_box(item), ui::FRAME_POPUP);
}

void clear_popup_area(int item) {
    ui::BoxRecord area = popup_box(item);
    // Only the attribute differs from the opened box, so its frame is blanked along with the text.
    area.attribute = CLEARED_ATTR;
    ui::clear_box(area);
}

void redraw_bottom_border() {
    // Entry 5 of a frame set is its bottom line; 49 of them from column 15 end at column 63.
    const std::string border(49, static_cast<char>(ui::FRAME_DOUBLE[5]));
    ui::put_text(ui::TextCursor::STAYS, border, 22, 15, 49, static_cast<ui::AttrWord>(BACKGROUND_ATTR));
}

bool ask_load_question(int item) {
    return ask(item, "No image loaded", "Do you want to load an image [y/n] ?");
}

bool ask_view_question(int item) {
    return ask(item, "No image displayed", "Do you want to view an image [y/n] ?");
}

}  // namespace shell
