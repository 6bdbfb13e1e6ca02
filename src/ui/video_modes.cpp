// Mode switches, the displayed page and the text cursor.
#include <cstdint>

#include "platform/machine.h"
#include "ui/current_pc.h"
#include "ui/screen.h"

namespace ui {

namespace {

// The underline cursor sits on scan lines 6 and 7 of the cell; bit 5 of the
// start line switches it off.
constexpr uint8_t CURSOR_START_LINE = 6;
constexpr uint8_t CURSOR_END_LINE = 7;
constexpr uint8_t CURSOR_OFF = 0x20;

}  // namespace

void set_video_mode(int mode) {
    current_pc().video.set_mode(static_cast<uint8_t>(mode));
}

void set_video_mode_keep(int mode) {
    current_pc().video.set_mode(static_cast<uint8_t>(mode | pc::MODE_KEEP_MEMORY));
}

void show_page_0() {
    current_pc().video.set_display_page(0);
}

void show_page_1() {
    current_pc().video.set_display_page(1);
}

void show_text_cursor(bool visible) {
    uint8_t start = visible ? CURSOR_START_LINE : static_cast<uint8_t>(CURSOR_OFF | CURSOR_START_LINE);
    current_pc().video.set_cursor_shape(start, CURSOR_END_LINE);
}

void move_text_cursor(int column, int row) {
    pc::VideoAdapter& video = current_pc().video;
    video.set_cursor(video.display_page(), row, column);
}

}  // namespace ui
