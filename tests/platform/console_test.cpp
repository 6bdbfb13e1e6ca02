// The console: teletype output, line input and character input with echo.
#include "platform/console.h"

#include <gtest/gtest.h>

#include "support/test_machine.h"

namespace {

using test_support::TestPc;

TEST(Console, TeletypeWritesAtTheCursorWithTheCellsAttribute) {
    TestPc pc;
    pc::VideoAdapter& video = pc.machine.video;
    video.write_char(0, 3, 5, ' ', 0x1B);
    video.set_cursor(0, 3, 4);
    pc::console_write("ab");
    EXPECT_EQ(pc.row_text(3).substr(4, 2), "ab");
    EXPECT_EQ(pc.attr(3, 4), 0x07);
    EXPECT_EQ(pc.attr(3, 5), 0x1B);
    EXPECT_EQ(video.cursor_column(0), 6);

    pc::console_write("\rX\b\bY\a");
    EXPECT_EQ(pc.row_text(3).substr(0, 6), "Y   ab");
    EXPECT_EQ(video.cursor_column(0), 1);
    EXPECT_EQ(pc.machine.bells(), 1u);

    // A line feed starts a new line.
    pc::console_write("\nline");
    EXPECT_EQ(video.cursor_row(0), 4);
    EXPECT_EQ(pc.row_text(4).substr(0, 4), "line");
}

TEST(Console, WrapsAtTheRowEndAndScrollsAtTheBottom) {
    TestPc pc;
    pc::VideoAdapter& video = pc.machine.video;
    video.write_char(0, 0, 0, 'T', 0x1F);
    video.write_char(0, 1, 0, 'U', 0x1F);
    video.set_cursor(0, 24, 78);
    pc::console_write("xyz");
    // "z" wrapped to a new bottom row; everything moved up one row.
    EXPECT_EQ(pc.row_text(0)[0], 'U');
    EXPECT_EQ(pc.row_text(23).substr(78), "xy");
    EXPECT_EQ(pc.row_text(24)[0], 'z');
    EXPECT_EQ(pc.attr(24, 1), 0x07);
    EXPECT_EQ(video.cursor_row(0), 24);
    EXPECT_EQ(video.cursor_column(0), 1);
}

// On a blue screen the rows that scroll in stay blue: the new row takes the
// colour of the cell under the cursor, not black.
TEST(Console, ScrollingTakesTheColourUnderTheCursor) {
    TestPc pc;
    pc::VideoAdapter& video = pc.machine.video;
    for (int column = 0; column < 80; ++column) video.write_char(0, 24, column, ' ', 0x1F);
    video.set_cursor(0, 24, 3);
    pc::console_write("ab\n");
    EXPECT_EQ(pc.row_text(23).substr(3, 2), "ab");
    for (int column : {0, 40, 79}) EXPECT_EQ(pc.attr(24, column), 0x1F) << "column " << column;
    EXPECT_EQ(video.cursor_row(0), 24);
}

TEST(Console, ACursorOffTheScreenWritesAtItsEdge) {
    struct Case {
        int row, column;
        int written_row, written_column;
    };
    for (const Case& c : {Case{3, 80, 3, 79}, Case{25, 10, 24, 10}, Case{-1, -5, 0, 0}}) {
        TestPc pc;
        pc.machine.video.set_cursor(0, c.row, c.column);
        pc::console_write("#");
        EXPECT_EQ(pc.row_text(c.written_row)[static_cast<size_t>(c.written_column)], '#') << c.row << "," << c.column;
    }
}

TEST(Console, WritesOnTheDisplayedPage) {
    TestPc pc;
    pc.machine.video.set_display_page(1);
    pc::console_write("p1");
    EXPECT_EQ(pc.row_text(0, 1).substr(0, 2), "p1");
    EXPECT_EQ(pc.row_text(0, 0).substr(0, 2), "  ");
}

TEST(Console, ReadLineEditsEchoesAndStopsAtTheMaximum) {
    TestPc pc;
    pc.type("abc");
    pc.press("Backspace");
    pc.type("dEFG");  // G is one too many for 5 characters
    pc.press("Left");
    pc.press("Enter");
    std::string line;
    pc::console_read_line(line, 5);
    EXPECT_EQ(line, "abdEF");
    EXPECT_EQ(pc.row_text(0).substr(0, 6), "abdEF ");
    EXPECT_EQ(pc.machine.bells(), 1u);
    EXPECT_EQ(pc.machine.video.cursor_row(0), 1);
    EXPECT_EQ(pc.machine.video.cursor_column(0), 0);
}

TEST(Console, ReadLineEndsTheProgramWhenTheKeysRunOut) {
    TestPc pc;
    pc.type("abc");
    std::string line;
    EXPECT_EQ(test_support::run_until_end([&] { pc::console_read_line(line, 30); }), 3);
}

TEST(Console, ReadCharEchoesAndGivesExtendedKeysInTwoReads) {
    TestPc pc;
    pc.type("q");
    pc.press("Up");
    pc.press("Enter");
    EXPECT_EQ(pc::console_read_char(), 'q');
    EXPECT_EQ(pc::console_read_char(), 0);
    EXPECT_EQ(pc::console_read_char(), 0x48);
    EXPECT_EQ(pc.machine.video.cursor_column(0), 1);
    EXPECT_EQ(pc::console_read_char(), 13);
    EXPECT_EQ(pc.row_text(0)[0], 'q');
    EXPECT_EQ(pc.machine.video.cursor_column(0), 0);
}

TEST(Console, AnExtendedKeyLeftHalfReadBelongsToItsOwnMachine) {
    // Each round's PC lives where the last one did; the scan code the first one
    // still owes must not come out of the second.
    for (int round = 0; round < 2; ++round) {
        TestPc pc;
        pc.type("q");
        if (round == 0) {
            pc.press("Up");
            EXPECT_EQ(pc::console_read_char(), 'q');
            EXPECT_EQ(pc::console_read_char(), 0);
        } else {
            EXPECT_EQ(pc::console_read_char(), 'q');
        }
    }
}

TEST(Console, GraphicsModesDrawTheText) {
    TestPc pc;
    pc.machine.video.set_mode(0x13);
    pc::console_write("Loading");
    EXPECT_EQ(pc.machine.video.cell(0, 0, 6).ch, 'g');
    int lit = 0;
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 56; ++x) lit += pc.machine.video.pixel_256(x, y) != 0;
    }
    EXPECT_GT(lit, 40);
}

}  // namespace
