// Scan codes and characters of a US-layout keyboard, as the BIOS reports them.
#include "platform/key_codes.h"

#include <array>
#include <cstddef>
#include <string>

namespace pc {

namespace {

// Translates both ways between keys and their names, and from characters to keys, by linear search
// of constant tables. Character lookup covers the main block; name lookup tries the fixed names,
// then the shifted function keys, then the Ctrl letters, which borrow their scan code from the
// character lookup. Going back from key to name uses the same tables and checks a Ctrl name by
// looking it up again. A failed lookup gives nullopt or an empty string.
struct NamedKey {
    std::string_view name;
    Key key;
};

// Unshifted and shifted characters of the main block, by scan code.
struct KeyCap {
    uint8_t scan;
    char plain;
    char shifted;
};

constexpr std::array<KeyCap, 47> KEY_CAPS{{
    {0x02, '1', '!'},  {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},  {0x07, '6', '^'},
    {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'}, {0x0C, '-', '_'},  {0x0D, '=', '+'},
    {0x10, 'q', 'Q'},  {0x11, 'w', 'W'}, {0x12, 'e', 'E'}, {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'},
    {0x16, 'u', 'U'},  {0x17, 'i', 'I'}, {0x18, 'o', 'O'}, {0x19, 'p', 'P'}, {0x1A, '[', '{'},  {0x1B, ']', '}'},
    {0x1E, 'a', 'A'},  {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'}, {0x22, 'g', 'G'},  {0x23, 'h', 'H'},
    {0x24, 'j', 'J'},  {0x25, 'k', 'K'}, {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'}, {0x29, '`', '~'},
    {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'}, {0x2F, 'v', 'V'},  {0x30, 'b', 'B'},
    {0x31, 'n', 'N'},  {0x32, 'm', 'M'}, {0x33, ',', '<'}, {0x34, '.', '>'}, {0x35, '/', '?'},
}};

constexpr std::array<NamedKey, 25> NAMED_KEYS{{
    {"Enter", {0x1C, 13}}, {"Esc", {0x01, 27}}, {"Tab", {0x0F, 9}},  {"Backspace", {0x0E, 8}}, {"Space", {0x39, 32}},
    {"Up", {0x48, 0}},     {"Down", {0x50, 0}}, {"Left", {0x4B, 0}}, {"Right", {0x4D, 0}},     {"Home", {0x47, 0}},
    {"End", {0x4F, 0}},    {"PgUp", {0x49, 0}}, {"PgDn", {0x51, 0}}, {"Ins", {0x52, 0}},       {"Del", {0x53, 0}},
    {"F1", {0x3B, 0}},     {"F2", {0x3C, 0}},   {"F3", {0x3D, 0}},   {"F4", {0x3E, 0}},        {"F5", {0x3F, 0}},
    {"F6", {0x40, 0}},     {"F7", {0x41, 0}},   {"F8", {0x42, 0}},   {"F9", {0x43, 0}},        {"F10", {0x44, 0}},
}};

// The ten keys of a prefix have consecutive scan codes, so the first is enough: Shift-F10 is 0x54
// + 9 = 0x5D, just below Ctrl-F1.
struct FunctionShift {
    std::string_view prefix;
    uint8_t first_scan;
};

constexpr std::array<FunctionShift, 3> FUNCTION_SHIFTS{{{"Shift-F", 0x54}, {"Ctrl-F", 0x5E}, {"Alt-F", 0x68}}};

}  // namespace

std::optional<Key> key_for_character(char ch) {
    switch (ch) {
        case ' ':
            return Key{0x39, 32};
        case '\t':
            return Key{0x0F, 9};
        case '\n':
        case '\r':
            return Key{0x1C, 13};
        default:
            break;
    }
    for (const KeyCap& cap : KEY_CAPS) {
        // Both characters of a cap share its scan code and differ only in ch: 'a' gives {0x1E, 97}
        // and 'A' gives {0x1E, 65}.
        if (cap.plain == ch || cap.shifted == ch) return Key{cap.scan, static_cast<uint8_t>(ch)};
    }
    return std::nullopt;
}

std::optional<Key> named_key(std::string_view name) {
    for (const NamedKey& named : NAMED_KEYS) {
        if (named.name == name) return named.key;
    }
    // F1 ... F10 with Shift, Ctrl or Alt: no character, scan codes from 0x54, 0x5E and 0x68 on.
    for (const FunctionShift& shift : FUNCTION_SHIFTS) {
        if (name.starts_with(shift.prefix)) {
            std::string_view number = name.substr(shift.prefix.size());
            for (int i = 1; i <= 10; ++i) {
                // Comparing as text turns down "Shift-F01" and "Shift-F11". "Ctrl-F" leaves an
                // empty number, matches nothing here and goes on to be read as a Ctrl letter
                // below.
                if (number == std::to_string(i)) return Key{static_cast<uint8_t>(shift.first_scan + i - 1), 0};
            }
        }
    }
    if (name == "Shift-Tab") return Key{0x0F, 0};
    // Ctrl with a letter: the letter's scan code and the control character 1 ... 26.
    if (name.size() == 6 && name.substr(0, 5) == "Ctrl-") {
        const char letter = name[5];
        const char lower = (letter >= 'A' && letter <= 'Z') ? static_cast<char>(letter - 'A' + 'a') : letter;
        if (lower >= 'a' && lower <= 'z') {
            // Always holds a key, because KEY_CAPS has all 26 letters; dropping one would make the
            // dereference below invalid.
            auto key = key_for_character(lower);
            return Key{key->scan, static_cast<uint8_t>(lower - 'a' + 1)};
        }
    }
    return std::nullopt;
}

std::string key_name(Key key) {
    // Comes before the Ctrl names because they share characters: {0x1C, 13} is "Enter", while
    // {0x32, 13} is "Ctrl-M".
    for (const NamedKey& named : NAMED_KEYS) {
        if (named.key.scan == key.scan && named.key.ch == key.ch) return std::string(named.name);
    }
    if (key.ch == 0) {
        for (const FunctionShift& shift : FUNCTION_SHIFTS) {
            if (key.scan >= shift.first_scan && key.scan < shift.first_scan + 10) {
                return std::string(shift.prefix) + std::to_string(key.scan - shift.first_scan + 1);
            }
        }
        if (key.scan == 0x0F) return "Shift-Tab";
    }
    if (key.ch >= 1 && key.ch <= 26) {
        std::string name = "Ctrl-";
        name += static_cast<char>('A' + key.ch - 1);
        auto named = named_key(name);
        // The character alone is not enough: {0x1C, 10} would otherwise be called "Ctrl-J", whose
        // scan code is 0x24.
        if (named && named->scan == key.scan) return name;
    }
    return "";
}

}  // namespace pc
