// The two key readers. Each mode accepts a few keys and refuses the rest with the
// bell; arrows come back as scan codes, H and S as the scan codes of their keys,
// and some modes add 64 (Caps Lock) or 16 (Scroll Lock) to an arrow.
#include <cstdint>

#include "platform/machine.h"
#include "ui/current_pc.h"
#include "ui/dialog.h"

namespace ui {

namespace {

// Which keys a filter takes, and what it adds to the arrows.
struct KeySet {
    bool any_key = false;
    bool enter = false;
    bool esc = false;
    bool space = false;
    bool h_key = false;
    bool s_key = false;
    bool up_down = false;
    bool left_right = false;
    bool caps_up_down = false;     // Caps Lock adds 64 to Up and Down
    bool caps_left_right = false;  // and to Left and Right
    bool scroll_arrows = false;    // Scroll Lock adds 16 to every arrow
};

constexpr KeySet ANY = {.any_key = true};

// What each filter of read_key takes; a value outside the enumeration (a cast
// from a number) takes any key.
constexpr KeySet key_set(KeyFilter filter) {
    switch (filter) {
        case KeyFilter::ANY_KEY:
            return ANY;
        case KeyFilter::MENU:
            return {.enter = true, .esc = true, .h_key = true, .up_down = true, .left_right = true};
        case KeyFilter::MANUAL_STRETCH:
            return {.enter = true,
                    .esc = true,
                    .space = true,
                    .h_key = true,
                    .s_key = true,
                    .up_down = true,
                    .left_right = true,
                    .caps_left_right = true};
        case KeyFilter::LIMITS:
            return {
                .enter = true, .esc = true, .space = true, .h_key = true, .left_right = true, .caps_left_right = true};
        case KeyFilter::HELP_VIEWER:
            return {.esc = true, .up_down = true};
    }
    return ANY;
}

// And each filter of read_key_ext.
constexpr KeySet key_set(ExtKeyFilter filter) {
    switch (filter) {
        case ExtKeyFilter::ANY_KEY:
            return ANY;
        case ExtKeyFilter::CURSOR:
            return {.enter = true,
                    .esc = true,
                    .h_key = true,
                    .up_down = true,
                    .left_right = true,
                    .caps_up_down = true,
                    .caps_left_right = true};
        case ExtKeyFilter::CONFIRM:
            return {.enter = true, .esc = true, .space = true, .h_key = true};
        case ExtKeyFilter::MARKERS:
            return {.esc = true,
                    .space = true,
                    .h_key = true,
                    .up_down = true,
                    .left_right = true,
                    .caps_up_down = true,
                    .caps_left_right = true,
                    .scroll_arrows = true};
        case ExtKeyFilter::MAGNIFICATION:
            return {.enter = true, .esc = true, .h_key = true, .left_right = true, .caps_left_right = true};
        case ExtKeyFilter::HISTOGRAM_CURSOR:
            return {.esc = true, .h_key = true, .left_right = true};
        case ExtKeyFilter::ENTER_LEFT_RIGHT:
            return {.enter = true, .esc = true, .h_key = true, .left_right = true};
    }
    return ANY;
}

// The code of key under filter, or -1 when the mode refuses it.
int accept(const KeySet& filter, pc::Key key, uint8_t shift_state) {
    // Keys without a character (0, or 0xE0 from the grey keys of an enhanced keyboard) carry only a scan code.
    const bool no_character = key.ch == 0 || (key.ch == 0xE0 && key.scan != 0);
    if (filter.any_key) return no_character ? 0 : key.ch;
    if (no_character) {
        const bool caps = (shift_state & pc::SHIFT_CAPS_LOCK) != 0;
        const bool scroll = (shift_state & pc::SHIFT_SCROLL_LOCK) != 0;
        const bool vertical = key.scan == KEY_UP || key.scan == KEY_DOWN;
        const bool horizontal = key.scan == KEY_LEFT || key.scan == KEY_RIGHT;
        if (!(vertical && filter.up_down) && !(horizontal && filter.left_right)) return -1;
        int code = key.scan;
        if (caps && (vertical ? filter.caps_up_down : filter.caps_left_right)) code += CAPS_LOCK_ADD;
        if (scroll && filter.scroll_arrows) code += SCROLL_LOCK_ADD;
        return code;
    }
    switch (key.ch) {
        case KEY_ENTER:
            return filter.enter ? KEY_ENTER : -1;
        case KEY_ESC:
            return filter.esc ? KEY_ESC : -1;
        case KEY_SPACE:
            return filter.space ? KEY_SPACE : -1;
        case 'H':
        case 'h':
            return filter.h_key ? KEY_H : -1;
        case 'S':
        case 's':
            return filter.s_key ? KEY_S : -1;
        default:
            return -1;
    }
}

int read_filtered(const KeySet& filter) {
    pc::Machine& machine = current_pc();
    for (;;) {
        const pc::Key pressed = machine.wait_key();
        // The lock states that count are those in force when the key was taken.
        const int code = accept(filter, pressed, machine.shift_state());
        if (code >= 0) return code;
        bell();
    }
}

}  // namespace

int read_key(KeyFilter filter) {
    return read_filtered(key_set(filter));
}

int read_key_ext(ExtKeyFilter filter) {
    return read_filtered(key_set(filter));
}

}  // namespace ui
