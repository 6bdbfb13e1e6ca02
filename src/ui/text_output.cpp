// Text written cell by cell with the adapter's write-character service, and the
// window scrolls of the text screen.
#include <cassert>
#include <cstdint>

#include "platform/machine.h"
#include "ui/current_pc.h"
#include "ui/screen.h"

namespace ui {

namespace {

constexpr int CELLS_PER_PAGE = pc::TEXT_ROWS * pc::TEXT_COLUMNS;

}  // namespace

void put_text(TextCursor cursor, std::string_view text, int row, int column, int length, AttrWord attr) {
    assert(row >= 0 && row < pc::TEXT_ROWS && column >= 0 && column < pc::TEXT_COLUMNS && "text starts on the screen");
    assert(length >= 0 && "a text field has a length");
    pc::Machine& machine = current_pc();
    const int page = attr >> 8;
    const auto attribute = static_cast<uint8_t>(attr & 0xFF);
    // Positions run on past column 79 into the next row, as the text buffer does.
    int position = row * pc::TEXT_COLUMNS + column;
    for (int i = 0; i < length && position < CELLS_PER_PAGE; ++i, ++position) {
        auto ch =
            static_cast<size_t>(i) < text.size() ? static_cast<uint8_t>(text[static_cast<size_t>(i)]) : uint8_t{' '};
        machine.video.write_char(page, position / pc::TEXT_COLUMNS, position % pc::TEXT_COLUMNS, ch, attribute);
    }
    if (cursor == TextCursor::AFTER_TEXT) {
        // Behind the last character, but never off the page.
        if (position >= CELLS_PER_PAGE) position = CELLS_PER_PAGE - 1;
        machine.video.set_cursor(page, position / pc::TEXT_COLUMNS, position % pc::TEXT_COLUMNS);
    }
    machine.screen_written();
}

void clear_status_rows() {
    pc::Machine& machine = current_pc();
    // In the graphics mode the adapter blanks the pixel rows of text rows 22-24 (308-349) in colour 0.
    machine.video.scroll(machine.video.display_page(), 22, 0, 24, pc::TEXT_COLUMNS - 1, 0, 0);
    machine.screen_written();
}

void scroll_text_up(uint8_t blank_attr, const TextRegion& region) {
    pc::Machine& machine = current_pc();
    machine.video.scroll(machine.video.display_page(), region.top, region.left, region.bottom, region.right, 1,
                         blank_attr);
    machine.screen_written();
}

void scroll_text_down(uint8_t blank_attr, const TextRegion& region) {
    pc::Machine& machine = current_pc();
    machine.video.scroll(machine.video.display_page(), region.top, region.left, region.bottom, region.right, -1,
                         blank_attr);
    machine.screen_written();
}

}  // namespace ui
