// The graphics library and the DOS console as the toolkit hands them on: the
// commands reach them here, on the toolkit's current PC, never through the PC's
// own entry points.
#include "platform/console.h"
#include "platform/graphics_library.h"
#include "ui/screen.h"

namespace ui {

bool try_video_mode(uint8_t mode) {
    return pc::graphics_set_mode(mode);
}

bool restore_start_mode() {
    return pc::graphics_restore_start_mode();
}

bool load_colour_table(std::span<const uint32_t, 256> entries) {
    return pc::graphics_load_colour_table(entries);
}

void console_write(std::string_view text) {
    pc::console_write(text);
}

void console_write_char(uint8_t ch) {
    pc::console_write_char(ch);
}

uint8_t console_read_char() {
    return pc::console_read_char();
}

}  // namespace ui
