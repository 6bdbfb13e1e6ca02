// The header text on the console: printed as it stands, and typed anew with
// the console's echo and scrolling.
#include <algorithm>
#include <array>
#include <cstddef>

#include "utils/header_text_command.h"

namespace utils {

namespace {

constexpr uint8_t CTRL_Z = 26;
constexpr uint8_t BACKSPACE = 8;
constexpr uint8_t ENTER = 13;
constexpr uint8_t ESC = 27;
constexpr uint8_t LINE_FEED = 10;

}  // namespace

void show_header_text(const image::HeaderText& text) {
    ui::console_write_char(LINE_FEED);
    for (uint8_t ch : text) {
        if (ch == CTRL_Z) break;
        ui::console_write_char(ch);
    }
    ui::console_write_char(LINE_FEED);
}

void edit_header_text(image::HeaderText& text) {
    image::HeaderText buffer{};
    buffer.fill(' ');
    size_t p = 0;
    for (;;) {
        uint8_t ch = ui::console_read_char();
        if (ch == CTRL_Z) {
            buffer[p] = CTRL_Z;
            break;
        }
        if (ch == ESC) return;
        if (ch == BACKSPACE) {
            // The character stays in the buffer until it is typed over.
            if (p > 0) --p;
            continue;
        }
        if (ch == ENTER) {
            ui::console_write_char(LINE_FEED);
            ch = LINE_FEED;
        }
        buffer[p++] = ch;
        if (p == buffer.size()) break;
    }
    text = buffer;
}

}  // namespace utils
