#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_machine.h"
#include "ui/dialog.h"
#include "ui_test_support.h"

namespace {

enum class Reader { KEY, EXT };

struct KeyCase {
    Reader reader;
    int mode;
    bool caps;
    bool scroll;
    std::vector<std::string> keys;  // refused keys first, the accepted one last
    int code;
    unsigned bells;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << (c.reader == Reader::KEY ? "read_key " : "read_key_ext ") << c.mode << (c.caps ? " caps" : "")
        << (c.scroll ? " scroll" : "") << " keys:";
    for (const auto& k : c.keys) *os << ' ' << k;
}

class KeyReaderTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyReaderTest, ReturnsTheModesCodeAndRingsForRefusedKeys) {
    const KeyCase& c = GetParam();
    test_support::TestPc pc;
    if (c.caps) pc.toggle_caps();
    if (c.scroll) pc.toggle_scroll();
    ui_test::queue_keys(pc, c.keys);
    int key = -1;
    if (c.reader == Reader::KEY) {
        ui::read_key(c.mode, key);
    } else {
        ui::read_key_ext(c.mode, key);
    }
    EXPECT_EQ(key, c.code);
    EXPECT_EQ(pc.machine.bells(), c.bells);
    EXPECT_FALSE(pc.machine.keyboard.has_key()) << "the reader took exactly the keys it needed";
}

constexpr Reader K = Reader::KEY;
constexpr Reader X = Reader::EXT;

INSTANTIATE_TEST_SUITE_P(
    Modes, KeyReaderTest,
    ::testing::Values(
        // Any key: the character code, 0 for keys without one.
        KeyCase{K, 0, false, false, {"a"}, 'a', 0}, KeyCase{K, 0, false, false, {"H"}, 'H', 0},
        KeyCase{K, 0, false, false, {"F1"}, 0, 0}, KeyCase{K, 0, true, false, {"Up"}, 0, 0},
        KeyCase{K, 7, false, false, {"x"}, 'x', 0}, KeyCase{X, 0, false, false, {"q"}, 'q', 0},
        KeyCase{X, 9, false, false, {"Enter"}, 13, 0},
        // read_key 1: arrows plain whatever the locks, H as its scan code, Space refused.
        KeyCase{K, 1, false, false, {"Space", "Up"}, 72, 1}, KeyCase{K, 1, true, false, {"Right"}, 77, 0},
        KeyCase{K, 1, true, false, {"Left"}, 75, 0}, KeyCase{K, 1, false, false, {"h"}, 35, 0},
        KeyCase{K, 1, false, false, {"H"}, 35, 0}, KeyCase{K, 1, false, false, {"x", "s", "Tab", "Esc"}, 27, 3},
        KeyCase{K, 1, false, false, {"Enter"}, 13, 0}, KeyCase{K, 1, false, false, {"Down"}, 80, 0},
        // read_key 2: Caps Lock adds 64 to Left and Right only; S as 31.
        KeyCase{K, 2, true, false, {"Right"}, 141, 0}, KeyCase{K, 2, true, false, {"Left"}, 139, 0},
        KeyCase{K, 2, false, false, {"Right"}, 77, 0}, KeyCase{K, 2, true, false, {"Up"}, 72, 0},
        KeyCase{K, 2, true, false, {"Down"}, 80, 0}, KeyCase{K, 2, false, false, {"s"}, 31, 0},
        KeyCase{K, 2, false, false, {"S"}, 31, 0}, KeyCase{K, 2, false, false, {"x", "Space"}, 32, 1},
        KeyCase{K, 2, false, true, {"Left"}, 75, 0},
        // read_key 3: no Up, Down or S.
        KeyCase{K, 3, true, false, {"Right"}, 141, 0}, KeyCase{K, 3, false, false, {"Up", "Down", "s", "Enter"}, 13, 3},
        KeyCase{K, 3, false, false, {"h"}, 35, 0}, KeyCase{K, 3, false, false, {"Space"}, 32, 0},
        // read_key 4: Esc, Up and Down; Enter is refused.
        KeyCase{K, 4, false, false, {"Enter", "Space", "a", "Left", "Down"}, 80, 4},
        KeyCase{K, 4, true, false, {"Up"}, 72, 0}, KeyCase{K, 4, false, false, {"h", "Esc"}, 27, 1},
        // read_key_ext 1: all four arrows with the Caps Lock addition.
        KeyCase{X, 1, true, false, {"Up"}, 136, 0}, KeyCase{X, 1, true, false, {"Down"}, 144, 0},
        KeyCase{X, 1, true, false, {"Left"}, 139, 0}, KeyCase{X, 1, false, false, {"Right"}, 77, 0},
        KeyCase{X, 1, false, true, {"Right"}, 77, 0}, KeyCase{X, 1, false, false, {"Space", "Enter"}, 13, 1},
        KeyCase{X, 1, false, false, {"H"}, 35, 0},
        // read_key_ext 2: Space, Enter, Esc, H; no arrows.
        KeyCase{X, 2, false, false, {"Up", "Right", "Space"}, 32, 2}, KeyCase{X, 2, false, false, {"Enter"}, 13, 0},
        KeyCase{X, 2, false, false, {"h"}, 35, 0},
        // read_key_ext 3: Caps Lock and Scroll Lock additions on every arrow; Enter refused.
        KeyCase{X, 3, false, false, {"Enter", "Up"}, 72, 1}, KeyCase{X, 3, true, true, {"Up"}, 152, 0},
        KeyCase{X, 3, false, true, {"Left"}, 91, 0}, KeyCase{X, 3, true, false, {"Right"}, 141, 0},
        KeyCase{X, 3, false, true, {"Down"}, 96, 0}, KeyCase{X, 3, false, false, {"Space"}, 32, 0},
        // read_key_ext 4: Left and Right with Caps Lock; Up and Down refused.
        KeyCase{X, 4, false, false, {"Up", "Down", "Right"}, 77, 2}, KeyCase{X, 4, true, false, {"Left"}, 139, 0},
        KeyCase{X, 4, false, false, {"Enter"}, 13, 0},
        // read_key_ext 5 and 6: plain Left and Right; only 6 takes Enter.
        KeyCase{X, 5, true, false, {"Left"}, 75, 0}, KeyCase{X, 5, false, false, {"Enter", "Esc"}, 27, 1},
        KeyCase{X, 5, false, false, {"Space", "h"}, 35, 1}, KeyCase{X, 6, true, false, {"Right"}, 77, 0},
        KeyCase{X, 6, false, false, {"Enter"}, 13, 0}, KeyCase{X, 6, false, false, {"Up", "h"}, 35, 1}));

TEST(KeyReaderLocks, TheLockStateIsTheOneWhenTheKeyIsTaken) {
    test_support::TestPc pc;
    pc.press("Right");
    pc.toggle_caps();
    pc.press("Right");
    pc.toggle_caps();
    pc.press("Right");
    int first = 0, second = 0, third = 0;
    ui::read_key(2, first);
    ui::read_key(2, second);
    ui::read_key(2, third);
    EXPECT_EQ(first, 77);
    EXPECT_EQ(second, 141);
    EXPECT_EQ(third, 77);
}

}  // namespace
