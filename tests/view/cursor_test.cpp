/*
 * Runs the cursor over a 100 x 100 picture with queued keys and checks its readout panel, its
 * cross and the values it hands back. CursorPc supplies the machine, the stored picture and the
 * shared state, and run() writes the returned mode back into that state. ENDED_WAITING leaves
 * panel and cross on the screen for inspection, while RETURNED shows what remains after Enter or
 * Esc. Panel and picture are read from page 1.
 */
#include "view/cursor.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/screen.h"
#include "view_fixture.h"

namespace {

using view_test::colour_at;
using view_test::ENDED_WAITING;
using view_test::pattern;
using view_test::RETURNED;
using view_test::ViewPc;

// 100 x 100 at window column 272 and row 110 (rows 111-210); the box starts at (305, 143).
struct CursorPc : ViewPc {
    CursorPc() : ViewPc(100, 100) {}
    int run() {
        view::CursorItems items{.store = store,
                                .image = state.image,
                                .display = state.display,
                                .selection_box = state.selection.selection_box,
                                .mode = state.selection.cursor_mode};
        return test_support::run_until_end([&] { state.selection.cursor_mode = view::run_cursor(items); });
    }
    // Readouts are three cells wide on row 23: X at column 18, Y at 29, the pixel value at 45 and
    // the colour at 62.
    std::string number(int column) const { return text(1, 23, column, 3); }
};

// Right-aligns to the panel's width, so 9 becomes two blanks and a 9. The value may have at most
// three characters, or the unsigned subtraction wraps round.
std::string three(int value) {
    std::string s = std::to_string(value);
    return std::string(3 - s.size(), ' ') + s;
}

TEST(Cursor, ShowsThePanelAndReadsThePixelUnderTheCross) {
    CursorPc cursor;
    // The readouts count from 1 and pattern from 0: X is 305 - 272 + 1 = 34 and Y is 143 - 110 =
    // 33, which is pattern(32, 33). A colour of 9 set by hand proves that COLOUR comes from the
    // table.
    cursor.state.display.LUT.set(pattern(32, 33), image::ColourIndex(9));
    EXPECT_EQ(cursor.run(), ENDED_WAITING);

    EXPECT_EQ(cursor.text(1, 23, 12, 55), "\xB3 X =  34 \xB3\xB3 Y =  33 \xB3\xB3 f(X,Y) = " + three(pattern(32, 33)) +
                                              " \xB3 \xB3 COLOUR =   9 \xB3");
    EXPECT_EQ(cursor.text(1, 22, 12, 11), "\xD5\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB8");
    EXPECT_EQ(cursor.pc.attr(23, 14, 1), 7);
    EXPECT_EQ(cursor.pc.attr(22, 12, 1), 2);
    EXPECT_EQ(cursor.pc.machine.video.display_page(), 1);
    // The cross at (305, 143) over the picture.
    EXPECT_EQ(colour_at(1, 300, 143), pattern(32, 28) % 16 < 14 ? 14 : 0);
    EXPECT_EQ(colour_at(1, 305, 148), pattern(37, 33) % 16 < 14 ? 14 : 0);
}

TEST(Cursor, ArrowsMoveByOneAndByTwentyWithCapsLock) {
    CursorPc cursor;
    cursor.pc.press("Right");
    cursor.pc.press("Right");
    // The toggles take their turn among the queued keys: Down and Left come between them and move
    // by 20, the Up after them by 1.
    cursor.pc.toggle_caps();
    cursor.pc.press("Down");
    cursor.pc.press("Left");
    cursor.pc.toggle_caps();
    cursor.pc.press("Up");
    EXPECT_EQ(cursor.run(), ENDED_WAITING);
    // (305 + 2 - 20, 143 + 20 - 1): pixel 16, line 52.
    EXPECT_EQ(cursor.number(18), " 16");
    EXPECT_EQ(cursor.number(29), " 52");
    EXPECT_EQ(cursor.number(45), three(pattern(51, 15)));
    EXPECT_EQ(cursor.number(62), three(pattern(51, 15) % 16));
}

TEST(Cursor, ARefusedMoveKeepsTheReadoutsAndRingsTheBell) {
    CursorPc cursor;
    // Column 272 is the picture's first, so Left would leave the picture. X stays at 272 - 272 + 1
    // = 1.
    cursor.state.selection.selection_box.x1 = 272;
    cursor.pc.press("Left");
    EXPECT_EQ(cursor.run(), ENDED_WAITING);
    EXPECT_EQ(cursor.number(18), "  1");
    EXPECT_EQ(cursor.pc.machine.bells(), 1u);
}

TEST(Cursor, EnterStoresOnlyTheFirstCornerAndLeavesThePictureAsItWas) {
    CursorPc cursor;
    // The area reaches past the picture on all sides, so remains of the cross at its edge would
    // show too.
    const auto before = view_test::snapshot(1, 260, 100, 390, 220);
    cursor.pc.press("Down");
    cursor.pc.press("Enter");
    EXPECT_EQ(cursor.run(), RETURNED);
    EXPECT_EQ(cursor.state.selection.selection_box.x1, 305);
    EXPECT_EQ(cursor.state.selection.selection_box.y1, 144);
    // The second corner keeps its starting value although the first one has moved.
    EXPECT_EQ(cursor.state.selection.selection_box.x2, 272 + 66);
    EXPECT_EQ(cursor.state.selection.selection_box.y2, 110 + 66);
    EXPECT_EQ(cursor.state.selection.cursor_mode, image::CursorMode::FROM_MENU);
    EXPECT_EQ(view_test::snapshot(1, 260, 100, 390, 220), before);
    EXPECT_EQ(cursor.text(1, 23, 0, 80), std::string(80, ' '));
    EXPECT_EQ(colour_at(1, 20, 320), 0);
}

TEST(Cursor, EscChangesNothingAndReportsKindZero) {
    CursorPc cursor;
    // Starting from another mode makes sure that the LEFT below is the result of Esc.
    cursor.state.selection.cursor_mode = image::CursorMode::VGA_CENTRE;
    cursor.pc.press("Down");
    cursor.pc.press("Esc");
    EXPECT_EQ(cursor.run(), RETURNED);
    EXPECT_EQ(cursor.state.selection.selection_box.x1, 305);
    EXPECT_EQ(cursor.state.selection.selection_box.y1, 143);
    EXPECT_EQ(cursor.state.selection.cursor_mode, image::CursorMode::LEFT);
}

// No help file is open here, so the help page returns at once; the round trip
// through text mode keeps the panel and the marker.
TEST(Cursor, HelpLeavesPictureMarkerAndPanelIntact) {
    CursorPc cursor;
    EXPECT_EQ(cursor.run(), ENDED_WAITING);
    // Taken before the second machine is built, since snapshot is not told which machine to read.
    const auto with_marker = view_test::snapshot(1, 0, 1, 639, 350);
    CursorPc helped;
    helped.pc.type("h");
    EXPECT_EQ(helped.run(), ENDED_WAITING);
    // Bit 7 is masked off, so the mode number compares equal whether or not that bit is set.
    EXPECT_EQ(helped.pc.machine.video.mode() & 0x7F, ui::MODE_EGA);
    EXPECT_EQ(view_test::snapshot(1, 0, 1, 639, 350), with_marker);
    EXPECT_EQ(helped.number(18), " 34");
}

}  // namespace
