/*
 * Shows a form of three five-character fields, edits them by overtyping and turns them into
 * coefficients on Enter. One 17-character buffer holds all the text, with the fields at offsets 0,
 * 6 and 12. coefficient_form draws it once, then handles keys until Enter or Esc, and field_value
 * converts each field.
 */
#include "multi/coefficient_form.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/screen.h"

namespace multi {

namespace {

constexpr ui::AttrWord FORM_ATTR = 46;
constexpr int FIELD_ROW = 10;
// The columns step by 6 like the buffer offsets, five characters and a separator, so the two must
// change together.
constexpr std::array<int, 3> FIELD_COLUMNS{31, 37, 43};
constexpr int FIELD_LENGTH = 5;
constexpr int HELP_PAGE = 53;

using FormText = std::array<char, 17>;

bool is_field_character(int ch) {
    return ch == ' ' || ch == '.' || ch == '-' || (ch >= '0' && ch <= '9');
}

void draw_form(const FormText& text) {
    ui::open_box({0, 16, 5, 60, 7, FORM_ATTR}, ui::FRAME_DOUBLE);
    ui::open_box({0, 30, 9, 48, 11, FORM_ATTR}, ui::FRAME_DOUBLE);
    ui::put_text(ui::TextCursor::STAYS, "Output = a*A + b*B + c;  Enter a,b,c:", 6, 20, 37, FORM_ATTR);
    ui::put_text(ui::TextCursor::STAYS, "     \xBA     \xBA     ", FIELD_ROW, 31, 17, FORM_ATTR);
    for (size_t f = 0; f < FIELD_COLUMNS.size(); ++f) {
        ui::put_text(ui::TextCursor::STAYS, std::string_view(text.data() + 6 * f, FIELD_LENGTH), FIELD_ROW,
                     FIELD_COLUMNS[f], FIELD_LENGTH, FORM_ATTR);
    }
}

}  // namespace

// " -1.5" gives -1.5 and "1 2" gives 1, since a blank after the first digit ends the number.
double field_value(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    std::string number;
    if (i < field.size() && field[i] == '-') number += field[i++];
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') number += field[i++];
    if (i < field.size() && field[i] == '.') {
        number += field[i++];
        while (i < field.size() && field[i] >= '0' && field[i] <= '9') number += field[i++];
    }
    // A lone "-", "." or "-." has no digit and counts as 0.
    if (number.find_first_of("0123456789") == std::string::npos) return 0.0;
    // Only the accepted characters reach the conversion.
    return std::strtod(number.c_str(), nullptr);
}

int coefficient_form(Coefficients& coefficients) {
    // The defaults replace the caller's values at once, so after Esc the caller holds 1, 2, 3 and
    // not what it passed in.
    coefficients = Coefficients{};
    FormText text{};
    text.fill(' ');
    // Each field starts with the first digit of its value written with two decimals.
    const std::array<double, 3> values{coefficients.a, coefficients.b, coefficients.c};
    // Only the first character is kept: 1.00 shows as "1" and four blanks.
    for (size_t f = 0; f < values.size(); ++f) {
        std::array<char, 32> written{};
        std::snprintf(written.data(), written.size(), "%.2f", values[f]);
        text[6 * f] = written[0];
    }
    draw_form(text);

    int f = 0;
    int p = 0;
    ui::show_text_cursor(true);
    ui::move_text_cursor(FIELD_COLUMNS[0], FIELD_ROW);
    for (;;) {
        const int key = ui::read_key(ui::KeyFilter::ANY_KEY);
        // The typed text, the field and the position in it are kept through the help screen.
        if (key == 'H' || key == 'h') {
            ui::show_help_screen(HELP_PAGE);
            ui::show_page_0();
        } else if (key == ui::KEY_TAB) {
            // Tab goes round from the third field to the first, always to the field's start, and
            // leaves the typed text alone.
            f = (f + 1) % 3;
            p = 0;
            ui::move_text_cursor(FIELD_COLUMNS[static_cast<size_t>(f)], FIELD_ROW);
        } else if (key == ui::KEY_ESC) {
            return FORM_CANCELLED;
        } else if (key == ui::KEY_ENTER) {
            const std::string_view all(text.data(), text.size());
            coefficients.a = field_value(all.substr(0, FIELD_LENGTH));
            coefficients.b = field_value(all.substr(6, FIELD_LENGTH));
            coefficients.c = field_value(all.substr(12, FIELD_LENGTH));
            return FORM_ACCEPTED;
        } else if (is_field_character(key)) {
            const auto ch = static_cast<char>(key);
            // The highest index is 6 * 2 + 4 = 16, the buffer's last. Old characters stay until
            // typed over: "5" typed at the start of "1.25 " makes "5.25 ".
            text[static_cast<size_t>(6 * f + p)] = ch;
            const int column = FIELD_COLUMNS[static_cast<size_t>(f)];
            ui::put_text(ui::TextCursor::STAYS, std::string_view(&ch, 1), FIELD_ROW, column + p, 1, FORM_ATTR);
            // Past the field's end the next character goes to its start again.
            p = (p + 1) % FIELD_LENGTH;
            ui::move_text_cursor(column + p, FIELD_ROW);
        } else {
            ui::bell();
        }
    }
}

}  // namespace multi
