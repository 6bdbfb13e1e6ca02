/*
 * Turns SDL key presses and typed text into BIOS keys, pairs of a scan code and a character. A
 * press goes first to bios_key_for_keydown(), which answers for keys that type no text. When it
 * has no answer, the window keeps us_scan_code() of that press and hands it to
 * bios_keys_for_text() with the text event that follows. The scan code thus comes from the key's
 * place and the character from the host's layout. No state is kept here, so the caller carries the
 * scan code from one event to the other.
 */
#include "platform/window/host_keys.h"

#include <array>
#include <string>

#include "display_facts/cp437.h"
#include "platform/common/utf8.h"
#include "platform/key_codes.h"

namespace pc {
namespace {

// Scan codes of A ... Z on a US keyboard.
constexpr std::array<uint8_t, 26> LETTER_SCANS{0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                               0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                               0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

std::optional<Key> named(const char* name) {
    return named_key(name);
}

// F1 ... F10 alone give scan codes 0x3B ... 0x44; with Shift, Ctrl and Alt the
// BIOS moves them to 0x54, 0x5E and 0x68 onward, with no character.
std::optional<Key> function_key(int number, Uint16 mod) {
    // Alt wins over Ctrl and Ctrl over Shift when several are held, so Ctrl+Shift+F1 gives 0x5E.
    // number runs from 1 to 10: Alt+F10 is 0x68 + 9 = 0x71.
    if (mod & KMOD_ALT) return Key{static_cast<uint8_t>(0x68 + number - 1), 0};
    if (mod & KMOD_CTRL) return Key{static_cast<uint8_t>(0x5E + number - 1), 0};
    if (mod & KMOD_SHIFT) return Key{static_cast<uint8_t>(0x54 + number - 1), 0};
    return named_key("F" + std::to_string(number));
}

// The keypad's digits and point act as editing keys here. The 5 and the operators have no such
// meaning and give nothing, which leaves them to the text path.
std::optional<Key> keypad_without_num_lock(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_KP_8:
            return named("Up");
        case SDLK_KP_2:
            return named("Down");
        case SDLK_KP_4:
            return named("Left");
        case SDLK_KP_6:
            return named("Right");
        case SDLK_KP_7:
            return named("Home");
        case SDLK_KP_1:
            return named("End");
        case SDLK_KP_9:
            return named("PgUp");
        case SDLK_KP_3:
            return named("PgDn");
        case SDLK_KP_0:
            return named("Ins");
        case SDLK_KP_PERIOD:
            return named("Del");
        default:
            return std::nullopt;
    }
}

}  // namespace

uint8_t us_scan_code(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return LETTER_SCANS[scancode - SDL_SCANCODE_A];
    // The digit row: 1 ... 9 are 0x02 ... 0x0A, 0 is 0x0B.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
        // SDL numbers 0 after 9, as the PC does, so one offset serves the whole row: 0 is 0x02 + 9
        // = 0x0B.
        return static_cast<uint8_t>(0x02 + (scancode - SDL_SCANCODE_1));
    }
    switch (scancode) {
        case SDL_SCANCODE_RETURN:
            return 0x1C;
        case SDL_SCANCODE_ESCAPE:
            return 0x01;
        case SDL_SCANCODE_BACKSPACE:
            return 0x0E;
        case SDL_SCANCODE_TAB:
            return 0x0F;
        case SDL_SCANCODE_SPACE:
            return 0x39;
        case SDL_SCANCODE_MINUS:
            return 0x0C;
        case SDL_SCANCODE_EQUALS:
            return 0x0D;
        case SDL_SCANCODE_LEFTBRACKET:
            return 0x1A;
        case SDL_SCANCODE_RIGHTBRACKET:
            return 0x1B;
        case SDL_SCANCODE_BACKSLASH:
            return 0x2B;
        case SDL_SCANCODE_NONUSHASH:
            return 0x2B;  // the ISO key beside Enter sits where US has backslash
        case SDL_SCANCODE_SEMICOLON:
            return 0x27;
        case SDL_SCANCODE_APOSTROPHE:
            return 0x28;
        case SDL_SCANCODE_GRAVE:
            return 0x29;
        case SDL_SCANCODE_COMMA:
            return 0x33;
        case SDL_SCANCODE_PERIOD:
            return 0x34;
        case SDL_SCANCODE_SLASH:
            return 0x35;
        case SDL_SCANCODE_NONUSBACKSLASH:
            return 0x56;
        // The keypad's slash and Enter give the same codes as the main keys, so the scan code
        // alone cannot tell them apart.
        case SDL_SCANCODE_KP_DIVIDE:
            return 0x35;
        case SDL_SCANCODE_KP_MULTIPLY:
            return 0x37;
        case SDL_SCANCODE_KP_MINUS:
            return 0x4A;
        case SDL_SCANCODE_KP_PLUS:
            return 0x4E;
        case SDL_SCANCODE_KP_ENTER:
            return 0x1C;
        case SDL_SCANCODE_KP_7:
            return 0x47;
        case SDL_SCANCODE_KP_8:
            return 0x48;
        case SDL_SCANCODE_KP_9:
            return 0x49;
        case SDL_SCANCODE_KP_4:
            return 0x4B;
        case SDL_SCANCODE_KP_5:
            return 0x4C;
        case SDL_SCANCODE_KP_6:
            return 0x4D;
        case SDL_SCANCODE_KP_1:
            return 0x4F;
        case SDL_SCANCODE_KP_2:
            return 0x50;
        case SDL_SCANCODE_KP_3:
            return 0x51;
        case SDL_SCANCODE_KP_0:
            return 0x52;
        case SDL_SCANCODE_KP_PERIOD:
            return 0x53;
        default:
            return 0;
    }
}

std::optional<Key> bios_key_for_keydown(const SDL_Keysym& keysym) {
    SDL_Keycode sym = keysym.sym;
    Uint16 mod = keysym.mod;
    if (sym >= SDLK_F1 && sym <= SDLK_F10) return function_key(static_cast<int>(sym - SDLK_F1) + 1, mod);
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return named("Enter");
        case SDLK_ESCAPE:
            return named("Esc");
        case SDLK_BACKSPACE:
            return named("Backspace");
        case SDLK_TAB:
            if (mod & KMOD_SHIFT) return Key{0x0F, 0};  // Shift+Tab has no character
            return named("Tab");
        case SDLK_UP:
            return named("Up");
        case SDLK_DOWN:
            return named("Down");
        case SDLK_LEFT:
            return named("Left");
        case SDLK_RIGHT:
            return named("Right");
        case SDLK_HOME:
            return named("Home");
        case SDLK_END:
            return named("End");
        case SDLK_PAGEUP:
            return named("PgUp");
        case SDLK_PAGEDOWN:
            return named("PgDn");
        case SDLK_INSERT:
            return named("Ins");
        case SDLK_DELETE:
            return named("Del");
        default:
            break;
    }
    // With Num Lock on, the keypad types digits that arrive as text; answering here as well would
    // enter them twice.
    if (!(mod & KMOD_NUM)) {
        if (auto key = keypad_without_num_lock(sym)) return key;
    }
    // Ctrl with a letter types no text: the letter is the host layout's, the
    // scan code that of the key's position.
    bool ctrl_only = (mod & KMOD_CTRL) && !(mod & (KMOD_ALT | KMOD_GUI));
    // Ctrl together with Alt is left out because a host may report AltGr that way, and AltGr types
    // characters.
    if (ctrl_only && sym >= SDLK_a && sym <= SDLK_z) {
        std::string name = "Ctrl-";
        name += static_cast<char>('A' + (sym - SDLK_a));
        auto key = named_key(name);
        if (key) {
            // On a German layout the key at the US Y position is Z: with Ctrl it gives the
            // character of Ctrl-Z but scan code 0x15, not 0x2C. A position without a US code
            // answers 0 and keeps the scan code named_key() gave.
            if (uint8_t scan = us_scan_code(keysym.scancode)) key->scan = scan;
        }
        return key;
    }
    return std::nullopt;
}

void bios_keys_for_text(std::string_view utf8, uint8_t position_scan, std::vector<Key>& keys) {
    keys.clear();
    size_t pos = 0;
    bool first = true;
    while (pos < utf8.size()) {
        char32_t code_point = 0;
        if (!decode_utf8(utf8, pos, code_point)) {
            // Bytes that do not decode are stepped over one at a time, so they neither end the
            // text nor use up position_scan.
            ++pos;
            continue;
        }
        bool typed_by_press = first;
        // Cleared even if this character turns out to have no key; otherwise the next one would
        // get the scan code of a press that did not type it.
        first = false;
        std::optional<Key> key;
        if (code_point < 0x80) {
            key = key_for_character(static_cast<char>(code_point));
        } else if (int byte = cp437_from_unicode(code_point); byte > 0) {
            // U+00E9 is byte 0x82 in code page 437. Its scan code stays 0 unless the press is
            // known: typed at the position of the US 2 key, it becomes 0x03 with 0x82.
            key = Key{0, static_cast<uint8_t>(byte)};
        }
        if (!key) continue;
        if (typed_by_press && position_scan != 0) key->scan = position_scan;
        keys.push_back(*key);
    }
}

}  // namespace pc
