/*
 * Formats the machine's screen as plain text: a few header lines, then the characters and the
 * attributes of the displayed page in two separate grids.
 */
#include "platform/common/screen_dump.h"

#include "display_facts/cp437.h"
#include "platform/common/utf8.h"

namespace pc {

void format_screen_dump(const Machine& machine, std::string& dump) {
    const VideoAdapter& video = machine.video;
    int page = video.display_page();
    dump.clear();
    dump += "mode " + std::to_string(video.mode()) + "\n";
    dump += "page " + std::to_string(page) + "\n";
    // The graphics modes have no hardware cursor, whatever its shape says.
    const bool cursor_shown = video.mode() == 3 && video.cursor_visible();
    // The position is written even when the cursor is hidden, so a moved cursor shows up in a
    // comparison either way.
    dump += "cursor " + std::to_string(video.cursor_row(page)) + " " + std::to_string(video.cursor_column(page)) +
            (cursor_shown ? " shown\n" : " hidden\n");
    dump += "bells " + std::to_string(machine.bells()) + "\n";
    dump += "text\n";
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            uint8_t ch = video.cell(page, row, column).ch;
            // Codes other than 0 go through the code page 437 table, which gives control codes and
            // line-drawing characters a code point too.
            append_utf8(ch == 0 ? U' ' : CP437_UNICODE[ch], dump);
        }
        dump += '\n';
    }
    dump += "attributes\n";
    constexpr char HEX[] = "0123456789ABCDEF";
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            uint8_t attr = video.cell(page, row, column).attr;
            // High digit first: attribute 0x1F is written as "1F", with no blank between cells.
            dump += HEX[attr >> 4];
            dump += HEX[attr & 15];
        }
        dump += '\n';
    }
}

}  // namespace pc
