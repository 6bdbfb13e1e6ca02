// Whole-program runs of the main menu: its questions and help on every item.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "shell/menu_items.h"

namespace acceptance {
namespace {

// The script ends at the question, so the dump shows the box still waiting for its answer.
TEST(MainMenuRun, DisplayWithoutAnImageAsksToLoadOneInItsBox) {
    HeadlessRun run;
    ASSERT_TRUE(run.copy_help_file());
    RunResult result;
    run.run("<Space> <Down> <Down> <Down> <Enter>", result);
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    const ScreenDump& d = result.dump;
    EXPECT_EQ(dump_cells(d, 11, 15, 49), "╒═══════════════════════════════════════════════╕");
    EXPECT_EQ(dump_cells(d, 12, 17, 15), "No image loaded");
    EXPECT_EQ(dump_cells(d, 13, 17, 36), "Do you want to load an image [y/n] ?");
    EXPECT_EQ(dump_cells(d, 14, 15, 49), "╘═══════════════════════════════════════════════╛");
    EXPECT_EQ(d.attributes[13][17], 0x2E);
    EXPECT_TRUE(d.cursor_shown);
    EXPECT_EQ(d.cursor_row, 13);
    // The 36-character question fills columns 17 to 52; after one blank the cursor waits in column
    // 54.
    EXPECT_EQ(d.cursor_column, 54);
}

// Takes one reference screen, then runs the program twice per item: once stopping in the help,
// once leaving it with Esc.
TEST(MainMenuRun, HOnEveryItemShowsItsHelpOnPage1AndEscLeavesTheMenuUntouched) {
    HeadlessRun run;
    ASSERT_TRUE(run.copy_help_file());
    RunResult before;
    run.run("<Space>", before);
    ASSERT_TRUE(before.problem.empty()) << before.problem;

    // Each script starts again from the title, so the path to an item grows by one Down per round:
    // item 3 is reached with two.
    std::string moves;
    for (int item = 1; item <= 16; ++item) {
        RunResult help;
        run.run("<Space> " + moves + " h", help);
        ASSERT_TRUE(help.problem.empty()) << help.problem;
        EXPECT_EQ(help.dump.page, 1) << "item " << item;
        EXPECT_NE(help.dump.text[23].find("Press Esc key to continue"), std::string::npos) << "item " << item;

        RunResult back;
        run.run("<Space> " + moves + " h <Esc>", back);
        ASSERT_TRUE(back.problem.empty()) << back.problem;
        EXPECT_EQ(back.dump.page, 0) << "item " << item;
        // Only the text is compared with the reference, because the highlight has moved with the
        // item; its attribute is checked separately below.
        for (int row = 0; row < DUMP_ROWS; ++row) {
            EXPECT_EQ(back.dump.text[row], before.dump.text[row]) << "item " << item << " row " << row;
        }
        const shell::MenuItem& entry = shell::MENU_ITEMS[static_cast<size_t>(item - 1)];
        EXPECT_EQ(back.dump.attributes[entry.row][entry.column], shell::MENU_HIGHLIGHT_ATTR) << "item " << item;
        moves += " <Down>";
    }
}

}  // namespace
}  // namespace acceptance
