/*
 * Runs the two key readers, read_key and read_key_ext, through a table of filters, lock states and
 * keys. A case queues its lock toggles and then its keys, calls one reader once, and compares the
 * returned code, the number of bells and the state of the queue. A reader that takes too few keys
 * leaves some behind, and one that takes too many ends the program, so both mistakes fail the
 * case. A separate test covers locks that change between keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_machine.h"
#include "ui/dialog.h"
#include "ui_test_support.h"

namespace {

// Chooses the function under test. The two take different filter types, so a mode number has a
// meaning only together with its reader.
enum class Reader { KEY, EXT };

// One call of a reader: what is queued, and what must come back.
struct KeyCase {
    Reader reader;
    int mode;  // a KeyFilter or ExtKeyFilter by its number, so that numbers outside them can be tried
    bool caps;
    bool scroll;
    std::vector<std::string> keys;  // refused keys first, the accepted one last
    // A character code for keys such as Enter (13), Esc (27) and Space (32); outside the any-key
    // modes, the scan code for arrows, H and S, plus whatever the locks add.
    int code;
    // One ring per refused key, so with the accepted key last this is the length of keys less one.
    unsigned bells;
};

// GoogleTest finds this through the namespace of KeyCase and uses it in failure messages; the case
// with mode 7 prints as "read_key 7 keys: x".
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << (c.reader == Reader::KEY ? "read_key " : "read_key_ext ") << c.mode << (c.caps ? " caps" : "")
        << (c.scroll ? " scroll" : "") << " keys:";
    for (const auto& k : c.keys) *os << ' ' << k;
}

// Holds no state: the test body makes a new TestPc, so locks and bells start afresh for every
// case.
class KeyReaderTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyReaderTest, ReturnsTheModesCodeAndRingsForRefusedKeys) {
    const KeyCase& c = GetParam();
    test_support::TestPc pc;
    // Toggles are queued like keys and act from their place in the queue, so they have to go in
    // before the keys they should affect.
    if (c.caps) pc.toggle_caps();
    if (c.scroll) pc.toggle_scroll();
    ui_test::queue_keys(pc, c.keys);
    int key = -1;
    if (c.reader == Reader::KEY) {
        // The cast also passes numbers that have no enumerator, such as 7, which the reader must
        // treat as any key.
        key = ui::read_key(static_cast<ui::KeyFilter>(c.mode));
    } else {
        key = ui::read_key_ext(static_cast<ui::ExtKeyFilter>(c.mode));
    }
    EXPECT_EQ(key, c.code);
    EXPECT_EQ(pc.machine.bells(), c.bells);
    // Together with the normal return this pins the count: the refused keys and the accepted one
    // were consumed, and nothing more was asked for.
    EXPECT_FALSE(pc.machine.keyboard.has_key()) << "the reader took exactly the keys it needed";
}

// Lets the table name its filters while KeyCase stores plain numbers; the overload for the other
// filter type does the same.
constexpr int of(ui::KeyFilter filter) {
    return static_cast<int>(filter);
}
constexpr int of(ui::ExtKeyFilter filter) {
    return static_cast<int>(filter);
}

constexpr Reader K = Reader::KEY;
constexpr Reader X = Reader::EXT;

// Caps Lock adds 64 and Scroll Lock 16, where the filter honours them. In MARKERS, Left with
// Scroll Lock is 75 + 16 = 91, and Up with both locks is 72 + 64 + 16 = 152. Rows that set a lock
// but expect the plain code show that the filter ignores it: CURSOR answers 77 for Right under
// Scroll Lock. A new row needs its accepted key last and a bell for every key before it.
INSTANTIATE_TEST_SUITE_P(
    Modes, KeyReaderTest,
    ::testing::Values(
        // Any key: the character code, 0 for keys without one; so does a number outside the filters.
        KeyCase{K, of(ui::KeyFilter::ANY_KEY), false, false, {"a"}, 'a', 0},
        KeyCase{K, of(ui::KeyFilter::ANY_KEY), false, false, {"H"}, 'H', 0},
        KeyCase{K, of(ui::KeyFilter::ANY_KEY), false, false, {"F1"}, 0, 0},
        KeyCase{K, of(ui::KeyFilter::ANY_KEY), true, false, {"Up"}, 0, 0}, KeyCase{K, 7, false, false, {"x"}, 'x', 0},
        KeyCase{X, of(ui::ExtKeyFilter::ANY_KEY), false, false, {"q"}, 'q', 0},
        KeyCase{X, 9, false, false, {"Enter"}, 13, 0},
        // MENU: arrows plain whatever the locks, H as its scan code, Space refused.
        KeyCase{K, of(ui::KeyFilter::MENU), false, false, {"Space", "Up"}, 72, 1},
        KeyCase{K, of(ui::KeyFilter::MENU), true, false, {"Right"}, 77, 0},
        KeyCase{K, of(ui::KeyFilter::MENU), true, false, {"Left"}, 75, 0},
        KeyCase{K, of(ui::KeyFilter::MENU), false, false, {"h"}, 35, 0},
        KeyCase{K, of(ui::KeyFilter::MENU), false, false, {"H"}, 35, 0},
        KeyCase{K, of(ui::KeyFilter::MENU), false, false, {"x", "s", "Tab", "Esc"}, 27, 3},
        KeyCase{K, of(ui::KeyFilter::MENU), false, false, {"Enter"}, 13, 0},
        KeyCase{K, of(ui::KeyFilter::MENU), false, false, {"Down"}, 80, 0},
        // MANUAL_STRETCH: Caps Lock adds 64 to Left and Right only; S as 31.
        KeyCase{K, of(ui::KeyFilter::MANUAL_STRETCH), true, false, {"Right"}, 141, 0},
        KeyCase{K, of(ui::KeyFilter::MANUAL_STRETCH), true, false, {"Left"}, 139, 0},
        KeyCase{K, of(ui::KeyFilter::MANUAL_STRETCH), false, false, {"Right"}, 77, 0},
        KeyCase{K, of(ui::KeyFilter::MANUAL_STRETCH), true, false, {"Up"}, 72, 0},
        KeyCase{K, of(ui::KeyFilter::MANUAL_STRETCH), true, false, {"Down"}, 80, 0},
        KeyCase{K, of(ui::KeyFilter::MANUAL_STRETCH), false, false, {"s"}, 31, 0},
        KeyCase{K, of(ui::KeyFilter::MANUAL_STRETCH), false, false, {"S"}, 31, 0},
        KeyCase{K, of(ui::KeyFilter::MANUAL_STRETCH), false, false, {"x", "Space"}, 32, 1},
        KeyCase{K, of(ui::KeyFilter::MANUAL_STRETCH), false, true, {"Left"}, 75, 0},
        // LIMITS: no Up, Down or S.
        KeyCase{K, of(ui::KeyFilter::LIMITS), true, false, {"Right"}, 141, 0},
        KeyCase{K, of(ui::KeyFilter::LIMITS), false, false, {"Up", "Down", "s", "Enter"}, 13, 3},
        KeyCase{K, of(ui::KeyFilter::LIMITS), false, false, {"h"}, 35, 0},
        KeyCase{K, of(ui::KeyFilter::LIMITS), false, false, {"Space"}, 32, 0},
        // HELP_VIEWER: Esc, Up and Down; Enter is refused.
        KeyCase{K, of(ui::KeyFilter::HELP_VIEWER), false, false, {"Enter", "Space", "a", "Left", "Down"}, 80, 4},
        KeyCase{K, of(ui::KeyFilter::HELP_VIEWER), true, false, {"Up"}, 72, 0},
        KeyCase{K, of(ui::KeyFilter::HELP_VIEWER), false, false, {"h", "Esc"}, 27, 1},
        // CURSOR: all four arrows with the Caps Lock addition.
        KeyCase{X, of(ui::ExtKeyFilter::CURSOR), true, false, {"Up"}, 136, 0},
        KeyCase{X, of(ui::ExtKeyFilter::CURSOR), true, false, {"Down"}, 144, 0},
        KeyCase{X, of(ui::ExtKeyFilter::CURSOR), true, false, {"Left"}, 139, 0},
        KeyCase{X, of(ui::ExtKeyFilter::CURSOR), false, false, {"Right"}, 77, 0},
        KeyCase{X, of(ui::ExtKeyFilter::CURSOR), false, true, {"Right"}, 77, 0},
        KeyCase{X, of(ui::ExtKeyFilter::CURSOR), false, false, {"Space", "Enter"}, 13, 1},
        KeyCase{X, of(ui::ExtKeyFilter::CURSOR), false, false, {"H"}, 35, 0},
        // CONFIRM: Space, Enter, Esc, H; no arrows.
        KeyCase{X, of(ui::ExtKeyFilter::CONFIRM), false, false, {"Up", "Right", "Space"}, 32, 2},
        KeyCase{X, of(ui::ExtKeyFilter::CONFIRM), false, false, {"Enter"}, 13, 0},
        KeyCase{X, of(ui::ExtKeyFilter::CONFIRM), false, false, {"h"}, 35, 0},
        // MARKERS: Caps Lock and Scroll Lock additions on every arrow; Enter refused.
        KeyCase{X, of(ui::ExtKeyFilter::MARKERS), false, false, {"Enter", "Up"}, 72, 1},
        KeyCase{X, of(ui::ExtKeyFilter::MARKERS), true, true, {"Up"}, 152, 0},
        KeyCase{X, of(ui::ExtKeyFilter::MARKERS), false, true, {"Left"}, 91, 0},
        KeyCase{X, of(ui::ExtKeyFilter::MARKERS), true, false, {"Right"}, 141, 0},
        KeyCase{X, of(ui::ExtKeyFilter::MARKERS), false, true, {"Down"}, 96, 0},
        KeyCase{X, of(ui::ExtKeyFilter::MARKERS), false, false, {"Space"}, 32, 0},
        // MAGNIFICATION: Left and Right with Caps Lock; Up and Down refused.
        KeyCase{X, of(ui::ExtKeyFilter::MAGNIFICATION), false, false, {"Up", "Down", "Right"}, 77, 2},
        KeyCase{X, of(ui::ExtKeyFilter::MAGNIFICATION), true, false, {"Left"}, 139, 0},
        KeyCase{X, of(ui::ExtKeyFilter::MAGNIFICATION), false, false, {"Enter"}, 13, 0},
        // HISTOGRAM_CURSOR and ENTER_LEFT_RIGHT: plain Left and Right; only the second takes Enter.
        KeyCase{X, of(ui::ExtKeyFilter::HISTOGRAM_CURSOR), true, false, {"Left"}, 75, 0},
        KeyCase{X, of(ui::ExtKeyFilter::HISTOGRAM_CURSOR), false, false, {"Enter", "Esc"}, 27, 1},
        KeyCase{X, of(ui::ExtKeyFilter::HISTOGRAM_CURSOR), false, false, {"Space", "h"}, 35, 1},
        KeyCase{X, of(ui::ExtKeyFilter::ENTER_LEFT_RIGHT), true, false, {"Right"}, 77, 0},
        KeyCase{X, of(ui::ExtKeyFilter::ENTER_LEFT_RIGHT), false, false, {"Enter"}, 13, 0},
        KeyCase{X, of(ui::ExtKeyFilter::ENTER_LEFT_RIGHT), false, false, {"Up", "h"}, 35, 1}));

// Keys and toggles wait in one queue in this order: Right, Caps on, Right, Caps off, Right. All of
// it is queued before the first read, so a reader that used the final lock state would answer 77
// three times.
TEST(KeyReaderLocks, TheLockStateIsTheOneWhenTheKeyIsTaken) {
    test_support::TestPc pc;
    pc.press("Right");
    pc.toggle_caps();
    pc.press("Right");
    pc.toggle_caps();
    pc.press("Right");
    int first = 0, second = 0, third = 0;
    // Separate calls, because a reader must stop at its key and leave the later toggles for the
    // next call.
    first = ui::read_key(ui::KeyFilter::MANUAL_STRETCH);
    second = ui::read_key(ui::KeyFilter::MANUAL_STRETCH);
    third = ui::read_key(ui::KeyFilter::MANUAL_STRETCH);
    EXPECT_EQ(first, 77);
    // Just the middle Right falls between the two toggles: 77 + 64 = 141.
    EXPECT_EQ(second, 141);
    EXPECT_EQ(third, 77);
}

}  // namespace
