#include "platform/web/page_keys.h"

#include <array>
#include <optional>
#include <string>

#include "display_facts/cp437.h"
#include "platform/key_codes.h"

namespace pc {
namespace {

struct Position {
    std::string_view code;
    uint8_t scan;
};

// Positions other than the letters and the digit row, as a US keyboard has them.
constexpr std::array<Position, 34> POSITIONS{{
    {"Enter", 0x1C},          {"Escape", 0x01},        {"Backspace", 0x0E},    {"Tab", 0x0F},
    {"Space", 0x39},          {"Minus", 0x0C},         {"Equal", 0x0D},        {"BracketLeft", 0x1A},
    {"BracketRight", 0x1B},   {"Backslash", 0x2B},     {"IntlHash", 0x2B},     {"Semicolon", 0x27},
    {"Quote", 0x28},          {"Backquote", 0x29},     {"Comma", 0x33},        {"Period", 0x34},
    {"Slash", 0x35},          {"IntlBackslash", 0x56}, {"NumpadDivide", 0x35}, {"NumpadMultiply", 0x37},
    {"NumpadSubtract", 0x4A}, {"NumpadAdd", 0x4E},     {"NumpadEnter", 0x1C},  {"Numpad7", 0x47},
    {"Numpad8", 0x48},        {"Numpad9", 0x49},       {"Numpad4", 0x4B},      {"Numpad5", 0x4C},
    {"Numpad6", 0x4D},        {"Numpad1", 0x4F},       {"Numpad2", 0x50},      {"Numpad3", 0x51},
    {"Numpad0", 0x52},        {"NumpadDecimal", 0x53},
}};

// Scan codes of A ... Z on a US keyboard.
constexpr std::array<uint8_t, 26> LETTER_SCANS{0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                               0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                               0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The page's names of the keys that type no text, and the key scripts' names for them.
struct NamedPageKey {
    std::string_view page;
    const char* bios;
};

constexpr std::array<NamedPageKey, 14> NAMED_PAGE_KEYS{{
    {"Enter", "Enter"},
    {"Escape", "Esc"},
    {"Backspace", "Backspace"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},
    {"Insert", "Ins"},
    {"Delete", "Del"},
    {"Tab", "Tab"},
}};

// "F1" ... "F12" as 1 ... 12, 0 for any other name.
int function_number(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
    int number = 0;
    for (char digit : key.substr(1)) {
        if (digit < '0' || digit > '9') return 0;
        number = number * 10 + (digit - '0');
    }
    return number >= 1 && number <= 12 ? number : 0;
}

// F1 ... F10 alone give scan codes 0x3B ... 0x44; with Shift, Ctrl and Alt the
// BIOS moves them to 0x54, 0x5E and 0x68 onward, with no character.
Key function_key(int number, const PageKeyPress& press) {
    if (press.alt) return Key{static_cast<uint8_t>(0x68 + number - 1), 0};
    if (press.ctrl) return Key{static_cast<uint8_t>(0x5E + number - 1), 0};
    if (press.shift) return Key{static_cast<uint8_t>(0x54 + number - 1), 0};
    return *named_key("F" + std::to_string(number));
}

// The one character key stands for, or 0 when it is a name or holds more than one.
char32_t single_character(std::string_view key) {
    if (key.empty()) return 0;
    const auto lead = static_cast<unsigned char>(key[0]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || key.size() != length) return 0;
    if (length == 1) return lead;
    char32_t code_point = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(key[i]);
        if ((next & 0xC0) != 0x80) return 0;
        code_point = (code_point << 6) | (next & 0x3F);
    }
    return code_point;
}

PageKey typed(Key key) {
    return PageKey{PageKeyMeaning::KEY, key};
}

}  // namespace

uint8_t us_scan_code_at(std::string_view code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return LETTER_SCANS[static_cast<size_t>(code[3] - 'A')];
    }
    // The digit row: 1 ... 9 are 0x02 ... 0x0A, 0 is 0x0B.
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
        return code[5] == '0' ? 0x0B : static_cast<uint8_t>(0x02 + (code[5] - '1'));
    }
    for (const Position& position : POSITIONS) {
        if (position.code == code) return position.scan;
    }
    return 0;
}

PageKey page_key_meaning(const PageKeyPress& press) {
    if (press.meta) return {};  // the host's own shortcuts
    if (press.key == "CapsLock") return PageKey{PageKeyMeaning::CAPS_LOCK, {}};
    if (press.key == "ScrollLock") return PageKey{PageKeyMeaning::SCROLL_LOCK, {}};
    if (int number = function_number(press.key); number != 0) {
        if (number <= 10) return typed(function_key(number, press));
        // F11 and F12 stay the browser's (full screen, developer tools), but with Ctrl
        // they stand in for the locks a keyboard may lack.
        if (press.ctrl && !press.alt && !press.shift) {
            return PageKey{number == 11 ? PageKeyMeaning::CAPS_LOCK : PageKeyMeaning::SCROLL_LOCK, {}};
        }
        return {};
    }
    for (const NamedPageKey& named : NAMED_PAGE_KEYS) {
        if (named.page != press.key) continue;
        if (press.key == "Tab" && press.shift) return typed(Key{0x0F, 0});  // Shift+Tab has no character
        return typed(*named_key(named.bios));
    }

    const char32_t character = single_character(press.key);
    if (character == 0) return {};
    // Ctrl with a letter types no text: the letter is the user's layout's, the
    // scan code that of the key's position. Ctrl with Alt is AltGr, which types.
    if (press.ctrl && !press.alt) {
        const char32_t lower = character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
        if (lower < 'a' || lower > 'z') return {};
        std::string name = "Ctrl-";
        name += static_cast<char>(lower - 'a' + 'A');
        Key key = *named_key(name);
        if (uint8_t scan = us_scan_code_at(press.code)) key.scan = scan;
        return typed(key);
    }
    std::optional<Key> key;
    if (character < 0x80) {
        key = key_for_character(static_cast<char>(character));
    } else {
        if (int byte = cp437_from_unicode(character); byte > 0) key = Key{0, static_cast<uint8_t>(byte)};
    }
    if (!key) return {};
    if (uint8_t scan = us_scan_code_at(press.code)) key->scan = scan;
    return typed(*key);
}

}  // namespace pc
