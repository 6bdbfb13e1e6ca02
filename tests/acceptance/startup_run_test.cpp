// Whole-program start-up: the title screen, help on it, and the main menu that follows.
#include <gtest/gtest.h>

#include <filesystem>

#include "golden.h"
#include "harness.h"

namespace acceptance {
namespace {

// The script stops at the title without leaving the program, and such a run ends with status 3,
// whereas leaving by Esc from the menu gives 0.
TEST(StartupRun, SnapWritesTheTitleScreenAndTheRunEndsWithStatus3) {
    HeadlessRun run;
    ASSERT_TRUE(run.copy_help_file());
    RunResult result;
    run.run("{snap:title}", result);
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(result.exit_status, 3);
    ASSERT_TRUE(std::filesystem::exists(run.directory() / "title.txt"));
    ASSERT_TRUE(std::filesystem::exists(run.directory() / "title.png"));

    // The dump is parsed from the file that the snap wrote, not taken from the result, so the
    // written text itself is checked. The view passed to the parser points into bytes.
    ScreenDump title;
    std::string error;
    const auto bytes = run.read_file("title.txt");
    ASSERT_TRUE(parse_dump(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), title, error))
        << error;
    EXPECT_EQ(title.mode, 3);
    EXPECT_EQ(title.page, 0);
    EXPECT_FALSE(title.cursor_shown);
    EXPECT_EQ(dump_cells(title, 23, 3, 25), "Press any key to continue");
    // In a text attribute the high digit is the background and the low digit the foreground: 0x1F
    // is white on blue, 0x1B light cyan on blue.
    EXPECT_EQ(title.attributes[23][3], 0x1F);
    EXPECT_EQ(title.attributes[0][0], 0x1B);
    EXPECT_TRUE(matches_golden_dump("title", result));
    EXPECT_TRUE(matches_golden_picture("title", run.read_file("title.png")));
}

TEST(StartupRun, AnyKeyLeadsToTheMainMenu) {
    HeadlessRun run;
    ASSERT_TRUE(run.copy_help_file());
    RunResult result;
    run.run("<Space>", result);
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_TRUE(matches_golden_dump("main_menu", result));
}

TEST(StartupRun, HOnTheTitleShowsHelpPage43OnPage1AndEscGoesOnToTheMenu) {
    HeadlessRun run;
    ASSERT_TRUE(run.copy_help_file());
    RunResult help;
    run.run("h", help);
    ASSERT_TRUE(help.problem.empty()) << help.problem;
    EXPECT_EQ(help.dump.page, 1);
    EXPECT_NE(help.dump.text[23].find("Press Esc key to continue"), std::string::npos);

    // A second run starts again at the title, so its script repeats the h before Esc closes the
    // help. Help is on page 1 and the menu on page 0.
    RunResult menu;
    run.run("h <Esc>", menu);
    ASSERT_TRUE(menu.problem.empty()) << menu.problem;
    EXPECT_EQ(menu.dump.page, 0);
    EXPECT_NE(menu.dump.text[2].find("M A I N   M E N U"), std::string::npos);
}

TEST(StartupRun, EscInTheMenuEndsWithStatus0) {
    HeadlessRun run;
    ASSERT_TRUE(run.copy_help_file());
    RunResult result;
    run.run("<Space> <Esc>", result);
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.dump.mode, 3);
}

TEST(StartupRun, WithoutAHelpFileTheConsoleAsksForOne) {
    // No help file is copied here, unlike in the other tests, and with an empty script the run
    // stops at the prompt.
    HeadlessRun run;
    RunResult result;
    run.run("", result);
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(dump_cells(result.dump, 1, 0, 38), "Error: help file SPARN13.HLP not found");
    // The 21 cells take in the blank after the colon.
    EXPECT_EQ(dump_cells(result.dump, 3, 0, 21), "Enter new file spec: ");
}

}  // namespace
}  // namespace acceptance
