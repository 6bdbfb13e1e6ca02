// The key queue, the lock states and the US-layout key table.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"

namespace {

// Keys and toggles share one queue, so a lock changes when the program reaches that point in its
// input and not when the toggle is pushed.
TEST(Keyboard, TogglesTakeEffectInQueueOrder) {
    pc::Keyboard keyboard;
    keyboard.push_key({0x1E, 'a'});
    keyboard.push_toggle(pc::Lock::CAPS);
    keyboard.push_key({0x30, 'b'});
    keyboard.push_toggle(pc::Lock::SCROLL);
    keyboard.push_toggle(pc::Lock::CAPS);
    keyboard.push_key({0x2E, 'c'});
    keyboard.push_toggle(pc::Lock::SCROLL);

    struct Step {
        uint8_t ch;
        uint8_t shift_state;
    };
    // Between b and c Scroll Lock goes on and Caps Lock goes off again, which leaves Scroll Lock
    // alone for c.
    const Step steps[] = {{'a', 0}, {'b', pc::SHIFT_CAPS_LOCK}, {'c', pc::SHIFT_SCROLL_LOCK}};
    for (const Step& step : steps) {
        ASSERT_TRUE(keyboard.has_key());
        // Taking the key applies the toggles queued ahead of it, so the shift state has to be read
        // afterwards.
        EXPECT_EQ(keyboard.take_key().ch, step.ch);
        EXPECT_EQ(keyboard.shift_state(), step.shift_state) << "after " << step.ch;
    }
    // A trailing toggle is no key, and counts only once it is settled.
    EXPECT_FALSE(keyboard.has_key());
    // The last toggle is still pending here, so Scroll Lock remains on; settling applies it and
    // turns the lock off.
    EXPECT_EQ(keyboard.shift_state(), pc::SHIFT_SCROLL_LOCK);
    keyboard.settle_toggles();
    EXPECT_EQ(keyboard.shift_state(), 0);
}

TEST(Keyboard, ClearEmptiesTheQueueAndTheLocks) {
    pc::Keyboard keyboard;
    keyboard.push_toggle(pc::Lock::CAPS);
    keyboard.push_key({0x01, 27});
    // Taking the key puts Caps Lock into effect, and the next push leaves a key waiting, so
    // clear() has both a lock and a queue to reset.
    keyboard.take_key();
    keyboard.push_key({0x01, 27});
    keyboard.clear();
    EXPECT_FALSE(keyboard.has_key());
    EXPECT_EQ(keyboard.shift_state(), 0);
}

TEST(KeyCodes, TypedCharacters) {
    struct Case {
        char ch;
        uint8_t scan;
        uint8_t code;
    };
    // Shifted and plain characters of one key share its scan code and differ in the character: 1
    // and ! are both 0x02. A newline is typed as Enter, with code 13.
    const Case cases[] = {
        {'a', 0x1E, 'a'}, {'A', 0x1E, 'A'}, {'z', 0x2C, 'z'},   {'h', 0x23, 'h'}, {'H', 0x23, 'H'}, {'s', 0x1F, 's'},
        {'1', 0x02, '1'}, {'!', 0x02, '!'}, {'0', 0x0B, '0'},   {'-', 0x0C, '-'}, {'_', 0x0C, '_'}, {'=', 0x0D, '='},
        {'.', 0x34, '.'}, {':', 0x27, ':'}, {'\\', 0x2B, '\\'}, {'"', 0x28, '"'}, {'`', 0x29, '`'}, {'~', 0x29, '~'},
        {'/', 0x35, '/'}, {'?', 0x35, '?'}, {' ', 0x39, 32},    {'\t', 0x0F, 9},  {'\n', 0x1C, 13},
    };
    for (const Case& c : cases) {
        auto key = pc::key_for_character(c.ch);
        ASSERT_TRUE(key.has_value()) << c.ch;
        EXPECT_EQ(key->scan, c.scan) << c.ch;
        EXPECT_EQ(key->ch, c.code) << c.ch;
    }
    // Every printable character has a key.
    for (char ch = 32; ch < 127; ++ch) EXPECT_TRUE(pc::key_for_character(ch).has_value()) << ch;
    EXPECT_FALSE(pc::key_for_character('\x01').has_value());
    // The table stops at ASCII; a code page 437 character such as this one has no key here.
    EXPECT_FALSE(pc::key_for_character('\x9F').has_value());
}

TEST(KeyCodes, NamedKeys) {
    struct Case {
        const char* name;
        uint8_t scan;
        uint8_t ch;
    };
    // Keys that type nothing carry character 0 and are told apart by scan code. Ctrl with a letter
    // gives the letter's place in the alphabet, so Ctrl-M is 13 like Enter and differs from it in
    // the scan code alone.
    const Case cases[] = {
        {"Enter", 0x1C, 13}, {"Esc", 0x01, 27}, {"Tab", 0x0F, 9},    {"Backspace", 0x0E, 8}, {"Space", 0x39, 32},
        {"Up", 0x48, 0},     {"Down", 0x50, 0}, {"Left", 0x4B, 0},   {"Right", 0x4D, 0},     {"Home", 0x47, 0},
        {"End", 0x4F, 0},    {"PgUp", 0x49, 0}, {"PgDn", 0x51, 0},   {"Ins", 0x52, 0},       {"Del", 0x53, 0},
        {"F1", 0x3B, 0},     {"F10", 0x44, 0},  {"Ctrl-A", 0x1E, 1}, {"Ctrl-Z", 0x2C, 26},   {"Ctrl-M", 0x32, 13},
    };
    for (const Case& c : cases) {
        auto key = pc::named_key(c.name);
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(key->scan, c.scan) << c.name;
        EXPECT_EQ(key->ch, c.ch) << c.name;
    }
    // Names must match exactly, including case, and the Ctrl form takes one letter.
    for (const char* bad : {"", "enter", "F11", "F0", "Ctrl-", "Ctrl-1", "Ctrl-AB", "Escape"}) {
        EXPECT_FALSE(pc::named_key(bad).has_value()) << bad;
    }
}

}  // namespace
