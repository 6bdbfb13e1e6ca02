// The one-line text field of file names and numbers, and its single-key form.
#include <algorithm>
#include <cassert>
#include <cstdint>

#include "platform/machine.h"
#include "ui/current_pc.h"
#include "ui/dialog.h"

namespace ui {

namespace {

// The view points at the parameter ch itself, so it is good only for the length of this call.
void show_char(char ch, int row, int column, AttrWord attr, TextCursor cursor) {
    put_text(cursor, std::string_view(&ch, 1), row, column, 1, attr);
}

}  // namespace

// end_column is exclusive: 44 to 48 takes four characters. Equal columns select the single-key
// form, which returns on the first key without Enter. Esc is reported through buffer[0] alone, so
// callers must test that character before they use the rest.
void read_field(int start_column, int row, int end_column, AttrWord attr, std::span<char> buffer) {
    assert(start_column <= end_column && end_column <= pc::TEXT_COLUMNS && "the field lies in the row");
    assert(buffer.size() >= static_cast<size_t>(std::max(1, end_column - start_column)) &&
           "the buffer holds the whole field");
    pc::Machine& machine = current_pc();
    const auto blank_buffer = [&] {
        // The whole buffer is blanked, including any part longer than the field, so callers find
        // blanks behind the typed text.
        std::fill(buffer.begin(), buffer.end(), ' ');
        move_text_cursor(start_column, row);
    };
    blank_buffer();

    if (start_column == end_column) {
        const pc::Key key = machine.wait_key();
        buffer[0] = static_cast<char>(key.ch);
        show_char(buffer[0], row, start_column, attr, TextCursor::STAYS);
        return;
    }

    int p = start_column;
    for (;;) {
        const pc::Key key = machine.wait_key();
        const int ch = key.ch;
        if (ch >= 32 && ch <= 127) {
            // The key that meets a full field is used up by the restart. In a field from 44 to 48
            // the fifth character empties the buffer and is not stored itself.
            if (p == end_column) {
                // A full field starts over empty; what was shown stays until it is typed over.
                blank_buffer();
                p = start_column;
                continue;
            }
            buffer[static_cast<size_t>(p - start_column)] = static_cast<char>(ch);
            show_char(static_cast<char>(ch), row, p, attr, TextCursor::AFTER_TEXT);
            ++p;
        } else if (ch == KEY_BACKSPACE) {
            if (p > start_column) {
                --p;
                buffer[static_cast<size_t>(p - start_column)] = ' ';
                show_char(' ', row, p, attr, TextCursor::STAYS);
                // The blank was written without moving the cursor, so it is set back by hand to
                // the freed cell.
                move_text_cursor(p, row);
            }
        } else if (ch == KEY_ENTER) {
            std::fill(buffer.begin() + (p - start_column), buffer.end(), ' ');
            return;
        } else if (ch == KEY_ESC) {
            buffer[0] = static_cast<char>(KEY_ESC);
            return;
        }
    }
}

}  // namespace ui
