/*
 * Drives the screen functions against an emulated PC and reads the result back from its video
 * memory, cursor and registers. The functions take no machine argument, so each test builds its
 * TestPc first and the calls then act on that one. Text calls carry the page in the high byte of
 * the attribute word, while scrolling and clearing the status rows work on the page being shown.
 * The graphics tests must switch to the EGA mode before they draw, and they set write mode 2
 * around their plain colour fills.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/test_machine.h"
#include "ui/dialog.h"
#include "ui_test_support.h"

namespace {

TEST(PutText, ModeZeroLeavesTheCursorModeOneMovesItBehindTheText) {
    test_support::TestPc pc;
    ui::move_text_cursor(5, 5);
    ui::put_text(ui::TextCursor::STAYS, "Load image.", 6, 17, 11, 0x1F);
    EXPECT_EQ(pc.machine.video.cursor_row(0), 5);
    EXPECT_EQ(pc.machine.video.cursor_column(0), 5);
    // The 11 characters fill columns 17 to 27, so the cursor lands on column 28 of the text's own
    // row.
    ui::put_text(ui::TextCursor::AFTER_TEXT, "Load image.", 8, 17, 11, 0x1C);
    EXPECT_EQ(pc.machine.video.cursor_row(0), 8);
    EXPECT_EQ(pc.machine.video.cursor_column(0), 28);
    EXPECT_EQ(ui_test::cells(pc, 0, 8, 17, 11), "Load image.");
    EXPECT_EQ(pc.attr(8, 27), 0x1C);
}

TEST(PutText, PadsShortTextRunsOntoTheNextRowAndWritesThePageOfTheAttributeWord) {
    test_support::TestPc pc;
    // 0x0171 is page 1 with attribute 0x71. Of the 6 cells, three fit in columns 77 to 79; the d
    // and two padding blanks go to columns 0 to 2 of row 4, which leaves the cursor of page 1 at
    // column 3.
    ui::put_text(ui::TextCursor::AFTER_TEXT, "abcd", 3, 77, 6, 0x0171);
    EXPECT_EQ(ui_test::cells(pc, 1, 3, 77, 3), "abc");
    EXPECT_EQ(ui_test::cells(pc, 1, 4, 0, 3), "d  ");
    EXPECT_EQ(pc.machine.video.cell(1, 4, 2).attr, 0x71);
    EXPECT_EQ(pc.machine.video.cursor_row(1), 4);
    EXPECT_EQ(pc.machine.video.cursor_column(1), 3);
    EXPECT_EQ(ui_test::cells(pc, 0, 3, 77, 3), "   ");
    EXPECT_EQ(pc.machine.video.display_page(), 0) << "writing does not change the shown page";
}

TEST(Boxes, ClearBoxShowsItsPageAndBlanksTheRectangle) {
    test_support::TestPc pc;
    ui::put_text(ui::TextCursor::STAYS, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 5, 10, 60,
                 0x0107);
    ui::clear_box({1, 15, 5, 63, 7, 0x2E});
    EXPECT_EQ(pc.machine.video.display_page(), 1);
    // The x row covers columns 10 to 69 and the box 15 to 63. Reading columns 14 to 64 therefore
    // shows 49 blanks between one surviving x on either side, which proves both edges.
    EXPECT_EQ(ui_test::cells(pc, 1, 5, 14, 51), "x" + std::string(49, ' ') + "x");
    EXPECT_EQ(pc.attr(5, 15), 0x2E);
    EXPECT_EQ(pc.attr(7, 63), 0x2E);
}

TEST(Boxes, FrameDrawsTheSevenCharactersAndLeavesTheInside) {
    test_support::TestPc pc;
    ui::put_text(ui::TextCursor::STAYS, "inside", 6, 20, 6, 0x1F);
    ui::move_text_cursor(3, 3);
    // The box fields are page, left, top, right, bottom and attribute. Drawing only the frame must
    // not touch the cells inside it, nor move the cursor from row 3.
    ui::draw_frame({0, 15, 5, 63, 7, 0x2E}, ui::FRAME_POPUP);
    EXPECT_EQ(ui_test::cells(pc, 0, 5, 15, 3), "\xD5\xCD\xCD");
    EXPECT_EQ(ui_test::cells(pc, 0, 5, 62, 2), "\xCD\xB8");
    EXPECT_EQ(ui_test::cells(pc, 0, 6, 15, 1), "\xB3");
    EXPECT_EQ(ui_test::cells(pc, 0, 6, 63, 1), "\xB3");
    EXPECT_EQ(ui_test::cells(pc, 0, 7, 15, 2), "\xD4\xCD");
    EXPECT_EQ(ui_test::cells(pc, 0, 7, 63, 1), "\xBE");
    EXPECT_EQ(ui_test::cells(pc, 0, 6, 20, 6), "inside");
    EXPECT_EQ(pc.attr(6, 20), 0x1F);
    EXPECT_EQ(pc.attr(7, 63), 0x2E);
    EXPECT_EQ(pc.machine.video.cursor_row(0), 3);
}

TEST(Boxes, AWholeScreenFrameEndsAtTheLastCellWithoutScrolling) {
    test_support::TestPc pc;
    // The frame ends in row 24, column 79, where ordinary character output would scroll the
    // screen. A scroll would lift row 1 over the top edge, and the second cell of row 0 would then
    // be blank.
    ui::open_box({0, 0, 0, 79, 24, 0x1B}, ui::FRAME_SOLID);
    EXPECT_EQ(ui_test::cells(pc, 0, 0, 0, 2), "\xDB\xDF");
    EXPECT_EQ(ui_test::cells(pc, 0, 24, 78, 2), "\xDC\xDB");
    EXPECT_EQ(ui_test::cells(pc, 0, 12, 79, 1), "\xDB");
    EXPECT_EQ(ui_test::cells(pc, 0, 1, 1, 78), std::string(78, ' ')) << "nothing scrolled up";
    EXPECT_EQ(pc.attr(12, 40), 0x1B);
}

TEST(Scrolling, MovesTheRegionOnTheShownPageAndBlanksTheFreedRow) {
    test_support::TestPc pc;
    // The scroll calls take no page, so page 1 has to be the shown one before they run.
    ui::show_page_1();
    for (int row = 2; row <= 4; ++row)
        ui::put_text(ui::TextCursor::STAYS, std::string(1, static_cast<char>('a' + row)), row, 3, 1, 0x011F);
    // Top row, left column, bottom row, right column: rows come first here, unlike in a box.
    const ui::TextRegion region{2, 1, 4, 76};
    ui::scroll_text_up(0x1F, region);
    EXPECT_EQ(ui_test::cells(pc, 1, 2, 3, 1), "d");
    EXPECT_EQ(ui_test::cells(pc, 1, 3, 3, 1), "e");
    EXPECT_EQ(ui_test::cells(pc, 1, 4, 3, 1), " ");
    ui::scroll_text_down(0x1F, region);
    // Rows 2 to 4 hold c, d, e at first. Up gives d, e, blank; the first step down gives blank, d,
    // e; the second gives blank, blank, d. What leaves the region is lost.
    ui::scroll_text_down(0x1F, region);
    EXPECT_EQ(ui_test::cells(pc, 1, 2, 3, 1), " ");
    EXPECT_EQ(ui_test::cells(pc, 1, 4, 3, 1), "d");
    EXPECT_EQ(pc.machine.video.cell(1, 2, 3).attr, 0x1F);
}

TEST(StatusRows, ClearedWithAttributeZeroInTextAndColourZeroInGraphics) {
    test_support::TestPc pc;
    ui::put_text(ui::TextCursor::STAYS, "status", 22, 3, 6, 0x1F);
    ui::put_text(ui::TextCursor::STAYS, "above", 21, 3, 5, 0x1F);
    ui::clear_status_rows();
    EXPECT_EQ(ui_test::cells(pc, 0, 22, 3, 6), "      ");
    EXPECT_EQ(pc.attr(24, 79), 0);
    EXPECT_EQ(ui_test::cells(pc, 0, 21, 3, 5), "above");

    ui::set_video_mode(ui::MODE_EGA);
    ui::show_page_1();
    ui::set_write_mode_2();
    for (int row = 300; row < 350; ++row) ui::fill_bytes(1, row * 80, 0, 80, 6);
    ui::reset_write_mode();
    ui::clear_status_rows();
    EXPECT_EQ(pc.machine.video.pixel(1, 0, 307), 6);
    EXPECT_EQ(pc.machine.video.pixel(1, 0, 308), 0);
    EXPECT_EQ(pc.machine.video.pixel(1, 639, 349), 0);
}

TEST(VideoModes, TheKeepMemorySwitchKeepsThePicturesTheClearingOneDoesNot) {
    test_support::TestPc pc;
    ui::set_video_mode(ui::MODE_EGA);
    ui::set_pixel(1, 100, 50 * 80, 13);
    ui::set_pixel(0, 7, 0, 2);
    ui::show_page_1();
    ui::set_video_mode_keep(ui::MODE_TEXT);
    // Bit 7 of a BIOS mode number asks for the memory to be kept, so it is masked off before the
    // comparison.
    EXPECT_EQ(pc.machine.video.mode() & 0x7F, ui::MODE_TEXT);
    // Setting a mode goes back to page 0, although page 1 was shown before.
    EXPECT_EQ(pc.machine.video.display_page(), 0);
    ui::set_video_mode_keep(ui::MODE_EGA);
    EXPECT_EQ(pc.machine.video.pixel(1, 100, 50), 13);
    EXPECT_EQ(pc.machine.video.pixel(0, 7, 0), 2);
    ui::set_video_mode(ui::MODE_EGA);
    EXPECT_EQ(pc.machine.video.pixel(1, 100, 50), 0);
    EXPECT_EQ(pc.machine.video.pixel(0, 7, 0), 0);
}

TEST(VideoModes, TheTextCursorShowsAsAnUnderlineOrNotAtAll) {
    test_support::TestPc pc;
    ui::show_text_cursor(false);
    EXPECT_FALSE(pc.machine.video.cursor_visible());
    ui::show_text_cursor(true);
    EXPECT_TRUE(pc.machine.video.cursor_visible());
    EXPECT_EQ(pc.machine.video.cursor_start_line(), 6);
    EXPECT_EQ(pc.machine.video.cursor_end_line(), 7);
    ui::show_page_1();
    // Column first, then row, the reverse of put_text.
    ui::move_text_cursor(40, 12);
    EXPECT_EQ(pc.machine.video.cursor_row(1), 12);
    EXPECT_EQ(pc.machine.video.cursor_column(1), 40);
}

TEST(GraphicsText, BlinkBitCombinesTheGlyphWithThePictureByExclusiveOr) {
    test_support::TestPc pc;
    ui::set_video_mode(ui::MODE_EGA);
    // The glyph's shape, drawn plainly on black.
    ui::put_text(ui::TextCursor::STAYS, "A", 1, 2, 1, 0x000E);
    ui::set_write_mode_2();
    for (int row = 14; row < 28; ++row) ui::fill_bytes(1, row * 80, 2, 1, 5);
    ui::reset_write_mode();
    // 0x018E is page 1, blink bit 0x80 and colour 14. Where the glyph has ink, 5 ^ 14 = 11
    // results; elsewhere the 5 stays.
    ui::put_text(ui::TextCursor::STAYS, "A", 1, 2, 1, 0x018E);
    int glyph_pixels = 0;
    for (int row = 14; row < 28; ++row) {
        for (int x = 16; x < 24; ++x) {
            const bool ink = pc.machine.video.pixel(0, x, row) == 14;
            glyph_pixels += ink ? 1 : 0;
            ASSERT_EQ(pc.machine.video.pixel(1, x, row), ink ? (5 ^ 14) : 5) << x << "," << row;
        }
    }
    // Guards against an empty glyph, with which the loop above would pass without testing the
    // combination.
    EXPECT_GT(glyph_pixels, 10);
    // The same text again takes itself away.
    ui::put_text(ui::TextCursor::STAYS, "A", 1, 2, 1, 0x018E);
    for (int row = 14; row < 28; ++row) {
        for (int x = 16; x < 24; ++x) ASSERT_EQ(pc.machine.video.pixel(1, x, row), 5);
    }
}

TEST(ArrayOps, Fills) {
    std::array<uint8_t, 6> lut{};
    // Positions count from 1 and both ends are included: 2 to 4 sets the indices 1 to 3, and 6 to
    // 6 sets just the last element.
    ui::fill_range(2, 4, 9, lut);
    EXPECT_EQ(lut, (std::array<uint8_t, 6>{0, 9, 9, 9, 0, 0}));
    ui::fill_range(6, 6, 1, lut);
    EXPECT_EQ(lut[5], 1);
}

}  // namespace
