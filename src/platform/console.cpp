// The DOS console: teletype output at the cursor of the displayed page, and keyboard
// input with echo.
#include "platform/console.h"

#include <algorithm>

#include "platform/machine.h"

namespace pc {

namespace {

constexpr uint8_t GRAPHICS_TELETYPE_ATTR = 0x07;

// Mode 0x13 holds 40 columns and 14 rows of 8 x 14 cells.
int console_columns(const VideoAdapter& video) {
    return video.mode() == 0x13 ? 40 : TEXT_COLUMNS;
}
int console_rows(const VideoAdapter& video) {
    return video.mode() == 0x13 ? 14 : TEXT_ROWS;
}

// The BIOS teletype scrolls in text mode with the colour of the cell under the
// cursor, so text on a coloured screen keeps its background as it scrolls.
void new_line(VideoAdapter& video, int page, int& row, int column) {
    if (row + 1 < console_rows(video)) {
        ++row;
        return;
    }
    const uint8_t blank_attr = video.mode() == 3 ? video.cell(page, row, column).attr : 0x00;
    video.scroll(page, 0, 0, console_rows(video) - 1, console_columns(video) - 1, 1, blank_attr);
}

void put(uint8_t ch) {
    VideoAdapter& video = machine().video;
    const int page = video.display_page();
    // A cursor moved off the screen (the adapter takes any position) writes at the
    // nearest edge cell rather than outside the page.
    int row = std::clamp(video.cursor_row(page), 0, console_rows(video) - 1);
    int column = std::clamp(video.cursor_column(page), 0, console_columns(video) - 1);
    switch (ch) {
        case 7:
            machine().ring_bell();
            return;
        case 8:
            if (column > 0) --column;
            break;
        case 13:
            column = 0;
            break;
        case 10:
            // The console is a C text stream: a line feed starts a new line.
            new_line(video, page, row, column);
            column = 0;
            break;
        default: {
            // Text mode keeps the colour already in the cell, as the BIOS teletype does.
            const uint8_t attr = video.mode() == 3 ? video.cell(page, row, column).attr : GRAPHICS_TELETYPE_ATTR;
            video.write_char(page, row, column, ch, attr);
            if (++column >= console_columns(video)) {
                new_line(video, page, row, column - 1);
                column = 0;
            }
            break;
        }
    }
    video.set_cursor(page, row, column);
}

}  // namespace

void console_write_char(uint8_t ch) {
    put(ch);
    machine().screen_written();
}

void console_write(std::string_view text) {
    for (char ch : text) put(static_cast<uint8_t>(ch));
    machine().screen_written();
}

void console_read_line(std::string& line, size_t max_length) {
    line.clear();
    for (;;) {
        const Key key = machine().wait_key();
        if (key.ch == 13) {
            console_write_char('\n');
            return;
        }
        if (key.ch == 8) {
            if (line.empty()) {
                machine().ring_bell();
            } else {
                line.pop_back();
                console_write("\b \b");
            }
            continue;
        }
        // Keys without a character (arrows, function keys) and other control keys do not edit the line.
        if (key.ch < 32) continue;
        if (line.size() >= max_length) {
            machine().ring_bell();
            continue;
        }
        line.push_back(static_cast<char>(key.ch));
        console_write_char(key.ch);
    }
}

uint8_t console_read_char() {
    // An extended key reads as 0 and then, at the next call, as its scan code.
    Machine& pc = machine();
    if (pc.console_pending_scan >= 0) {
        const auto scan = static_cast<uint8_t>(pc.console_pending_scan);
        pc.console_pending_scan = -1;
        return scan;
    }
    const Key key = pc.wait_key();
    if (key.ch == 0) {
        pc.console_pending_scan = key.scan;
        return 0;
    }
    console_write_char(key.ch);
    return key.ch;
}

}  // namespace pc
