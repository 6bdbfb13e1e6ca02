// DOS console services: teletype output at the cursor of the displayed page and
// line or character input with echo.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// Carriage return, line feed, bell (7) and backspace act as on a teletype; the
// screen scrolls at the bottom row.
void console_write_char(uint8_t ch);
void console_write(std::string_view text);
// Reads a line with echo until Enter; Backspace edits. The line end is not stored.
void console_read_line(std::string& line, size_t max_length);
// Reads one character with echo.
uint8_t console_read_char();

}  // namespace pc
