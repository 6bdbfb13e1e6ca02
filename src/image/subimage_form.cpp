// The subimage form: six numbers that choose the lines, pixels and samples of a
// load, checked against the image before any pixel is read.
#include <array>
#include <string>

#include "image/image_store.h"
#include "image/load_dialog.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/popup_box.h"

namespace image {

namespace {

// The constants below hang together. FORM_BOX spans rows 5 to 12, and the six fields from
// FIRST_ROW take rows 6 to 11 inside it.
constexpr ui::AttrWord FORM_ATTR = 0x2E;
constexpr ui::BoxRecord FORM_BOX = ui::popup_box(5, 12, FORM_ATTR);
constexpr int FIELDS = 6;
// Four digits bound what a cell can give to 9999, so the narrowing to int16_t in selection_of
// loses nothing.
constexpr int CELL_WIDTH = 4;
constexpr int LABEL_COLUMN = ui::POPUP_TEXT_COLUMN;
constexpr int CELL_COLUMN = 31;
constexpr int FIRST_ROW = 6;
constexpr int FORM_HELP_PAGE = 53;
// Behind the digits of a cell; shown as a blank, and it ends the number.
constexpr char END_MARK = '\0';

// The order here is also that of values_of, selection_of and the cells; a field moved in one has
// to move in all of them.
constexpr std::array<std::string_view, FIELDS> LABELS{
    "First line   :", "Last line    :", "Line sample  :", "First pixel  :", "Last pixel   :", "Pixel sample :"};

using Cell = std::array<char, CELL_WIDTH>;
using Cells = std::array<Cell, FIELDS>;

std::array<int, FIELDS> values_of(const LoadSelection& s) {
    return {s.first_line, s.last_line, s.line_sample, s.first_pixel, s.last_pixel, s.pixel_sample};
}

LoadSelection selection_of(const std::array<int, FIELDS>& v) {
    auto w = [](int value) { return static_cast<int16_t>(value); };
    return LoadSelection{w(v[0]), w(v[1]), w(v[2]), w(v[3]), w(v[4]), w(v[5])};
}

// Left-justified digits, the end mark behind them when there is room, then blanks.
Cell cell_of(int value) {
    // 512 becomes "512" and the end mark. A four-digit value fills the cell without a mark, and
    // number_of then stops at the cell's edge.
    Cell cell;
    cell.fill(' ');
    const std::string digits = std::to_string(value);
    size_t i = 0;
    for (; i < digits.size() && i < cell.size(); ++i) cell[i] = digits[i];
    if (i < cell.size()) cell[i] = END_MARK;
    return cell;
}

// Leading blanks are skipped; the digits up to the first other character count.
int number_of(const Cell& cell) {
    // A cell without digits gives 0, which acceptable refuses. Digits typed over old ones leave
    // the rest standing: 64 typed over 512 reads as 642, while a blank typed after it makes 64.
    size_t i = 0;
    while (i < cell.size() && cell[i] == ' ') ++i;
    int value = 0;
    for (; i < cell.size() && cell[i] >= '0' && cell[i] <= '9'; ++i) value = value * 10 + (cell[i] - '0');
    return value;
}

// field and position count from 1, the loop's f from 0; field 1, position 1 puts the cursor at
// column 31, row 6.
void draw_form(const Cells& cells, int field, int position) {
    ui::open_box(FORM_BOX, ui::FRAME_POPUP);
    for (int f = 0; f < FIELDS; ++f) {
        ui::put_text(ui::TextCursor::STAYS, LABELS[f], FIRST_ROW + f, LABEL_COLUMN, 45, FORM_ATTR);
        ui::put_text(ui::TextCursor::STAYS, std::string_view(cells[f].data(), CELL_WIDTH), FIRST_ROW + f, CELL_COLUMN,
                     CELL_WIDTH, FORM_ATTR);
    }
    ui::show_text_cursor(true);
    ui::move_text_cursor(position + CELL_COLUMN - 1, field + FIRST_ROW - 1);
}

bool acceptable(const LoadSelection& s, int line_count, int usable_pixels) {
    // This runs first because the samples are divisors below; a sample of 0 must not get that far.
    for (int value : values_of(s)) {
        if (value < 1) return false;
    }
    return s.first_line <= s.last_line && s.last_line <= line_count && s.first_pixel <= s.last_pixel &&
           s.last_pixel <= usable_pixels && (s.last_line - s.first_line) / s.line_sample + 1 <= MAX_LINES &&
           (s.last_pixel - s.first_pixel) / s.pixel_sample + 1 <= MAX_PIXELS;
}

// Esc gives the menu back as it was, "Load image." current.
void restore_menu(const ui::RestoreCovered& restore_covered) {
    // The rows are those of FORM_BOX, so that what is cleared and repainted is just what the form
    // covered.
    constexpr int top = 5;
    constexpr int bottom = 12;
    constexpr int load_image_item = 1;
    ui::clear_box(ui::popup_box(top, bottom, 0x1F));
    restore_covered(top, bottom, load_image_item);
}

// The key loop does not draw the form again after the help, so it relies on page 0 still holding
// it.
void show_form_help() {
    ui::show_help_screen(FORM_HELP_PAGE);
    ui::show_page_0();
}

}  // namespace

// Returns only on Esc or on an accepted Enter, with status telling which. The selection is written
// before it is checked, so after Esc it holds the whole image or the last refused entry and is not
// a choice to load.
void choose_subimage(int line_count, int usable_pixels, const ui::RestoreCovered& restore_covered,
                     LoadSelection& selection, int& status) {
    // The whole image with samples of 1 is only a proposal: when it exceeds MAX_LINES or
    // MAX_PIXELS, Enter refuses it until the range shrinks or a sample grows.
    selection = LoadSelection{1, static_cast<int16_t>(line_count), 1, 1, static_cast<int16_t>(usable_pixels), 1};
    Cells cells;
    const auto values = values_of(selection);
    for (int f = 0; f < FIELDS; ++f) cells[f] = cell_of(values[f]);
    int field = 1;
    int position = 1;
    draw_form(cells, field, position);

    for (;;) {
        const int key = ui::read_key(ui::KeyFilter::ANY_KEY);
        if (key == 'H' || key == 'h') {
            show_form_help();
        } else if (key == ui::KEY_TAB) {
            // Field 6 wraps to field 1, as 6 % 6 + 1 = 1.
            field = field % FIELDS + 1;
            position = 1;
            ui::move_text_cursor(position + CELL_COLUMN - 1, field + FIRST_ROW - 1);
        } else if ((key >= '0' && key <= '9') || key == ui::KEY_SPACE) {
            const char ch = static_cast<char>(key);
            cells[field - 1][position - 1] = ch;
            ui::put_text(ui::TextCursor::STAYS, std::string_view(&ch, 1), field + FIRST_ROW - 1,
                         position + CELL_COLUMN - 1, 1, FORM_ATTR);
            // After the fourth character the cursor returns to the first of the same cell; only
            // Tab changes the field.
            position = position % CELL_WIDTH + 1;
            ui::move_text_cursor(position + CELL_COLUMN - 1, field + FIRST_ROW - 1);
        } else if (key == ui::KEY_ESC) {
            restore_menu(restore_covered);
            status = LOAD_FORM_ESCAPED;
            return;
        } else if (key == ui::KEY_ENTER) {
            std::array<int, FIELDS> read{};
            for (int f = 0; f < FIELDS; ++f) read[f] = number_of(cells[f]);
            selection = selection_of(read);
            if (acceptable(selection, line_count, usable_pixels)) {
                ui::show_text_cursor(false);
                status = 0;
                return;
            }
            // Shown again as read, so the user sees what the form understood.
            for (int f = 0; f < FIELDS; ++f) cells[f] = cell_of(read[f]);
            draw_form(cells, field, position);
        } else {
            ui::bell();
        }
    }
}

}  // namespace image
