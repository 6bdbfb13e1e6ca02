/*
 * Shows pages of a generated help file in the viewer and compares the cells of video page 1. Every
 * help line names its own page and line number, so a row read back tells exactly which record was
 * drawn there. open() must come first: show_help_page takes just a page number and finds the file
 * through what open_help_file set up. view() then queues the keys with a closing Esc, and the
 * screen is examined after the viewer has returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help_file_support.h"
#include "support/test_machine.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui_test_support.h"

namespace {

// First and last text rows of the window, both included: 21 - 2 + 1 = 20 lines.
constexpr int TOP = 2;
constexpr int BOTTOM = 21;

class HelpViewerTest : public ::testing::Test {
protected:
    void open(int records = ui::HELP_RECORDS) {
        const auto directory = ui_test::write_help_file("help_viewer", records);
        pc.machine.dos.set_data_directory(directory.string());
        // The helper writes SPARN13.HLP, so on a case-sensitive file system this also relies on
        // the lookup accepting the lower-case name.
        ASSERT_TRUE(ui::open_help_file(pc.machine.dos, pc.machine.dos.data_file_name("sparn13.hlp"), help_file));
        // As the callers prepare it: page 1 shown, blanked and framed.
        ui::show_page_1();
        ui::open_box({1, 0, 0, 79, 24, 0x1B}, ui::FRAME_SOLID);
    }
    // Also runs after the test that opens no file, so closing has to accept a HelpFile that was
    // never opened.
    void TearDown() override { ui::close_help_file(help_file); }

    // The 75 characters shown at a window row.
    std::string shown(int row) const { return ui_test::cells(pc, 1, row, 3, 75); }
    static std::string line(int page, int k) {
        std::string text = ui_test::help_line(page, k);
        // Padding to the full width makes leftovers of a longer, earlier line count as a
        // difference.
        text.resize(75, ' ');
        return text;
    }
    static std::string blank() { return std::string(75, ' '); }
    // Runs the viewer on the queued keys followed by Esc.
    void view(int page, const std::vector<std::string>& keys) {
        ui_test::queue_keys(pc, keys);
        // Without this key the viewer would ask for one more and end the program instead of
        // returning.
        pc.press("Esc");
        ui::show_help_page(page);
        EXPECT_FALSE(pc.machine.keyboard.has_key());
    }

    test_support::TestPc pc;
    ui::HelpFile help_file;
};

TEST_F(HelpViewerTest, AShortPageShowsItsLinesAndNoScrollHint) {
    open();
    view(1, {});
    // Page 1 has seven lines, on rows 2 to 8; row 9 is the first blank one.
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(shown(TOP + k - 1), line(1, k)) << "line " << k;
    EXPECT_EQ(shown(9), blank());
    EXPECT_EQ(ui_test::cells(pc, 1, 23, 3, 25), "Press Esc key to continue");
    EXPECT_EQ(ui_test::cells(pc, 1, 23, 51, 26), std::string(26, ' '));
    EXPECT_EQ(pc.machine.video.cell(1, TOP, 3).attr, 0x1F);
    EXPECT_EQ(pc.machine.video.cell(1, 23, 3).attr, 0x1F);
}

TEST_F(HelpViewerTest, AShortPageScrollsTooAndComesBack) {
    open();
    view(1, {"Down"});
    EXPECT_EQ(shown(TOP), line(1, 2));
    EXPECT_EQ(shown(TOP + 5), line(1, 7));
    EXPECT_EQ(shown(BOTTOM), blank());
    // Column 1 lies left of the text, so this checks the attribute the scrolled-in row was filled
    // with.
    EXPECT_EQ(pc.machine.video.cell(1, BOTTOM, 1).attr, 0x1F);

    view(1, {"Down", "Up"});
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(shown(TOP + k - 1), line(1, k)) << "line " << k;
    EXPECT_EQ(shown(TOP + 7), blank());
}

TEST_F(HelpViewerTest, ALongPageShowsTwentyLinesAndTheHint) {
    open();
    view(35, {});
    for (int k = 1; k <= 20; ++k) EXPECT_EQ(shown(TOP + k - 1), line(35, k)) << "line " << k;
    EXPECT_EQ(ui_test::cells(pc, 1, 23, 51, 26), "Scroll text using \x18 \x19 keys");
}

TEST_F(HelpViewerTest, ALongPageScrollsPastItsEndAndBackWithoutEnd) {
    open();
    std::vector<std::string> keys(18, "Down");
    ui_test::queue_keys(pc, keys);
    pc.press("Esc");
    ui::show_help_page(35);
    EXPECT_EQ(shown(BOTTOM), line(35, 38));
    EXPECT_EQ(shown(TOP), line(35, 19));

    // One more Down brings a blank row in; 19 Ups from there bring line 1 back to the top.
    std::vector<std::string> there(19, "Down");
    std::vector<std::string> back(19, "Up");
    there.insert(there.end(), back.begin(), back.end());
    view(35, there);
    EXPECT_EQ(shown(TOP), line(35, 1));
    EXPECT_EQ(shown(BOTTOM), line(35, 20));

    // Far past the end and the whole way back.
    std::vector<std::string> far(60, "Down");
    std::vector<std::string> far_back(60, "Up");
    far.insert(far.end(), far_back.begin(), far_back.end());
    view(35, far);
    for (int k = 1; k <= 20; ++k) ASSERT_EQ(shown(TOP + k - 1), line(35, k)) << "line " << k;
}

TEST_F(HelpViewerTest, UpFirstBringsABlankRowInAtTheTop) {
    open();
    view(35, {"Up"});
    EXPECT_EQ(shown(TOP), blank());
    EXPECT_EQ(shown(TOP + 1), line(35, 1));
    EXPECT_EQ(shown(BOTTOM), line(35, 19));
}

TEST_F(HelpViewerTest, OtherKeysRingTheBellAndChangeNothing) {
    open();
    view(14, {});
    std::vector<std::string> before;
    for (int row = 0; row < 25; ++row) before.push_back(pc.row_text(row, 1));
    // The bell count runs on for the life of the PC, so the test compares the difference: six
    // refused keys, six rings, none for Esc.
    const uint32_t bells = pc.machine.bells();
    view(14, {"Enter", "Space", "a", "h", "Left", "Right"});
    EXPECT_EQ(pc.machine.bells() - bells, 6u);
    for (int row = 0; row < 25; ++row)
        EXPECT_EQ(pc.row_text(row, 1), before[static_cast<size_t>(row)]) << "row " << row;
}

TEST_F(HelpViewerTest, TheFrameOutsideTheScrolledRegionStays) {
    open();
    // Scrolls in both directions, since either could drag the frame in columns 0 and 79 along.
    view(35, {"Down", "Down", "Up"});
    for (int row = TOP; row <= BOTTOM; ++row) {
        EXPECT_EQ(pc.machine.video.cell(1, row, 0).ch, 0xDB) << "row " << row;
        EXPECT_EQ(pc.machine.video.cell(1, row, 79).ch, 0xDB) << "row " << row;
    }
}

TEST_F(HelpViewerTest, APageReachingPastTheFilesEndShowsNothingAndReadsNoKey) {
    open(600);  // ends inside page 60 (598-602)
    const std::string frame_row = pc.row_text(TOP, 1);
    // No key is queued for these two calls, so a viewer that waited for one would end the program
    // and fail the test.
    ui::show_help_page(60);
    ui::show_help_page(67);
    EXPECT_EQ(pc.row_text(TOP, 1), frame_row);
    EXPECT_EQ(ui_test::cells(pc, 1, 23, 3, 25), std::string(25, ' '));
    EXPECT_EQ(pc.machine.bells(), 0u);

    // A page that lies wholly within the shortened file still shows after the refusals.
    view(59, {});
    EXPECT_EQ(shown(TOP), line(59, 1));
}

TEST_F(HelpViewerTest, WithoutAHelpFileNothingIsShown) {
    ui::show_page_1();
    ui::show_help_page(1);
    EXPECT_EQ(ui_test::cells(pc, 1, TOP, 3, 75), blank());
}

TEST(HelpFile, AMissingFileDoesNotOpen) {
    test_support::TestPc pc;
    // The directory holds a proper help file, so the open fails on the name alone.
    const auto directory = ui_test::write_help_file("help_missing");
    pc.machine.dos.set_data_directory(directory.string());
    ui::HelpFile help_file;
    EXPECT_FALSE(ui::open_help_file(pc.machine.dos, pc.machine.dos.data_file_name("nothere.hlp"), help_file));
    // Closing after a failed open must be accepted too.
    ui::close_help_file(help_file);
}

}  // namespace
