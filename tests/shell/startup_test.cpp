/*
 * Runs the program from its title screen onwards and checks what is on the text pages when it
 * stops, then tests the help file search and the 256-colour test by themselves. The whole-program
 * tests queue their keys before the run; when these are used up the run ends at the next wait for
 * a key, which leaves the screen of that moment to be examined. A screen further on is therefore
 * reached by queueing more keys on a new ShellPc. The search tests rename the help file that the
 * fixture wrote, so that the default name is not found.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "image/shared_state.h"
#include "shell/help_file_search.h"
#include "shell/shell_fixture.h"
#include "ui/help.h"

namespace {

using shell_test::ShellPc;

// The end status of a run that still waits for a key after the queued ones are used up. For most
// screens this is the expected end, not a failure.
constexpr int ENDED_WAITING = 3;

// A std::string rather than a literal, so that FULL + "\xDF" joins text instead of adding
// pointers.
const std::string FULL = "\xDB";

TEST(TitleScreen, ShowsItsTextsWherePlacedInTheirAttributes) {
    ShellPc shell;
    EXPECT_EQ(shell.run_program(), ENDED_WAITING);

    const pc::VideoAdapter& video = shell.pc.machine.video;
    EXPECT_EQ(video.mode(), 3);
    EXPECT_EQ(video.display_page(), 0);
    EXPECT_FALSE(video.cursor_visible());

    // Each text with its column and length: the attribute 0x1F covers exactly the text.
    struct Text {
        int row;
        int column;
        int length;
    };
    const std::array<Text, 13> texts{{{3, 11, 61},
                                      {5, 13, 41},
                                      {6, 13, 41},
                                      {7, 13, 47},
                                      {8, 13, 58},
                                      {9, 13, 58},
                                      {10, 13, 58},
                                      {11, 13, 58},
                                      {13, 11, 61},
                                      {15, 17, 48},
                                      {16, 17, 48},
                                      {23, 3, 25},
                                      {23, 56, 20}}};
    // The cells just before and just after each text must have the background's attribute, so a
    // text one column too long or too short fails. For the text at row 23, column 3, length 25,
    // columns 3 to 27 must be 0x1F and columns 2 and 28 must be 0x1B.
    for (const Text& t : texts) {
        SCOPED_TRACE("row " + std::to_string(t.row) + " column " + std::to_string(t.column));
        EXPECT_EQ(video.cell(0, t.row, t.column - 1).attr, 0x1B);
        for (int c = t.column; c < t.column + t.length; ++c) EXPECT_EQ(video.cell(0, t.row, c).attr, 0x1F) << c;
        EXPECT_EQ(video.cell(0, t.row, t.column + t.length).attr, 0x1B);
    }
    EXPECT_EQ(shell.cells(0, 23, 3, 25), "Press any key to continue");
    EXPECT_EQ(shell.cells(0, 23, 56, 20), "Press H key for help");

    // 2 shaded cells, 57 full blocks and 2 blanks make the 61 columns of the text.
    const std::string bar = "\xB1\xB1" + std::string(57, '\xDB') + "  ";
    EXPECT_EQ(shell.cells(0, 3, 11, 61), bar);
    EXPECT_EQ(shell.cells(0, 13, 11, 61), bar);
    // The banner is drawn in blocks; every line ends in one, so its length shows.
    for (int row = 5; row <= 11; ++row) {
        // The last block is in column 53 on rows 5 and 6 (13 + 41 - 1), in column 59 on row 7 and
        // in column 70 on rows 8 to 11. A full, lower half or upper half block counts as an end.
        const int length = row <= 6 ? 41 : row == 7 ? 47 : 58;
        const auto last = static_cast<uint8_t>(video.cell(0, row, 13 + length - 1).ch);
        EXPECT_TRUE(last == 0xDB || last == 0xDC || last == 0xDF) << "row " << row;
    }
}

TEST(TitleScreen, DrawsTwoSolidFramesAroundTheScreen) {
    ShellPc shell;
    shell.run_program();
    // Outer frame on columns 0 and 79, inner on columns 1 and 78, both over rows 0-24.
    EXPECT_EQ(shell.cells(0, 0, 0, 3), FULL + FULL + "\xDF");
    EXPECT_EQ(shell.cells(0, 0, 77, 3), "\xDF" + FULL + FULL);
    // The half blocks turn over between the edges: 0xDF fills the upper half of a cell on row 0,
    // 0xDC the lower half on row 24, so both horizontal edges lie against the border of the
    // screen.
    EXPECT_EQ(shell.cells(0, 24, 0, 3), FULL + FULL + "\xDC");
    EXPECT_EQ(shell.cells(0, 24, 77, 3), "\xDC" + FULL + FULL);
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(shell.cells(0, row, 0, 2), FULL + FULL) << row;
        EXPECT_EQ(shell.cells(0, row, 78, 2), FULL + FULL) << row;
    }
    EXPECT_EQ(shell.pc.attr(12, 0, 0), 0x1B);
    EXPECT_EQ(shell.pc.attr(12, 40, 0), 0x1B);
}

TEST(TitleScreen, HelpKeyShowsPage43OnPage1AndEscLeadsToTheMainMenu) {
    for (const char* key : {"H", "h"}) {
        SCOPED_TRACE(key);
        ShellPc shell;
        shell.pc.type(key);
        EXPECT_EQ(shell.run_program(), ENDED_WAITING);
        EXPECT_EQ(shell.pc.machine.video.display_page(), 1);
        EXPECT_EQ(shell.cells(1, 2, 3, 19), shell_test::help_line(43, 1));
        EXPECT_EQ(shell.cells(1, 0, 0, 2), FULL + "\xDF");
        EXPECT_EQ(shell.pc.attr(10, 40, 1), 0x1F);

        // A second PC is needed because the first run has already ended on the help page. Here Esc
        // is queued behind the help key, so the run goes on to the menu and page 0 is displayed
        // again.
        ShellPc again;
        again.pc.type(key);
        again.pc.press("Esc");
        EXPECT_EQ(again.run_program(), ENDED_WAITING);
        EXPECT_EQ(again.pc.machine.video.display_page(), 0);
        EXPECT_EQ(again.cells(0, 2, 30, 19), " M A I N   M E N U ");
    }
}

TEST(TitleScreen, AnyOtherKeyGoesStraightToTheMainMenu) {
    ShellPc shell;
    shell.pc.press("Up");
    EXPECT_EQ(shell.run_program(), ENDED_WAITING);
    EXPECT_EQ(shell.pc.machine.video.display_page(), 0);
    EXPECT_EQ(shell.cells(0, 2, 30, 19), " M A I N   M E N U ");
    // Page 0 being displayed does not prove that the help was skipped; page 1 must also lack the
    // help text.
    EXPECT_NE(shell.cells(1, 2, 3, 19), shell_test::help_line(43, 1));
}

TEST(Program, EscInTheMainMenuEndsWithStatus0InTextMode) {
    ShellPc shell;
    shell.pc.type(" ");
    shell.pc.press("Esc");
    // Starts at a value other than 0, so the 0 expected below can only come from the program's
    // return.
    int status = -1;
    EXPECT_EQ(shell.run_program(status), test_support::RETURNED);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(shell.pc.machine.video.mode(), 3);
}

TEST(HelpFileSearch, MissingFileAsksOnTheConsoleAndTheTitleWaitsForAnExistingName) {
    ShellPc shell;
    // The file stays in the data directory under another name, so the default name fails while a
    // valid answer exists for the second half of the test.
    std::filesystem::rename(shell.data_directory / "sparn13.hlp", shell.data_directory / "other.hlp");
    shell.pc.type("nothing.hlp\n");
    EXPECT_EQ(shell.run_program(), ENDED_WAITING);
    // Asked again: the screen was cleared and the texts written once more.
    EXPECT_EQ(shell.pc.row_text(0), std::string(80, ' '));
    EXPECT_EQ(shell.pc.row_text(1).substr(0, 38), "Error: help file SPARN13.HLP not found");
    EXPECT_EQ(shell.pc.row_text(2), std::string(80, ' '));
    EXPECT_EQ(shell.pc.row_text(3).substr(0, 22), "Enter new file spec:  ");
    EXPECT_EQ(shell.pc.machine.video.cursor_row(0), 3);
    // The prompt is 22 characters long with its two trailing blanks, so it fills columns 0 to 21
    // and the cursor stands on its last blank, not behind it.
    EXPECT_EQ(shell.pc.machine.video.cursor_column(0), 21);

    ShellPc found;
    std::filesystem::rename(found.data_directory / "sparn13.hlp", found.data_directory / "other.hlp");
    // The two names answer the question in turn, each ended by its newline. The H left in the
    // queue is then the title screen's help key, which brings up a page read from the file just
    // named.
    found.pc.type("nothing.hlp\nother.hlp\nH");
    EXPECT_EQ(found.run_program(), ENDED_WAITING);
    // The file named is the one the help pages come from.
    EXPECT_EQ(found.cells(1, 2, 3, 19), shell_test::help_line(43, 1));
}

TEST(HelpFileSearch, TakesTheFirstWordCutTo30CharactersAndPadsTheName) {
    struct Case {
        const char* typed;
        std::string name;
    };
    // The long name has exactly 30 characters, 26 letters and 4 for the extension. The first case
    // types 35 and loses EXTRA, the second stops at the blank, and the third shows that a name of
    // the full length is kept whole.
    const std::array<Case, 3> cases{{
        {"abcdefghijklmnopqrstuvwxyz.hlpEXTRA\n", "abcdefghijklmnopqrstuvwxyz.hlp"},
        {"short.hlp and more\n", "short.hlp"},
        {"abcdefghijklmnopqrstuvwxyz.hlp\n", "abcdefghijklmnopqrstuvwxyz.hlp"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ShellPc shell;
        std::filesystem::rename(shell.data_directory / "sparn13.hlp", shell.data_directory / c.name);
        shell.pc.type(c.typed);
        image::HelpFileName name = image::initial_help_file_name();
        std::string dos_name;
        EXPECT_EQ(test_support::run_until_end([&] { shell::find_help_file(name, dos_name, shell.pc.machine.dos); }),
                  test_support::RETURNED);
        // The whole fixed-length name is compared, so characters left over from the longer default
        // name would show up behind a short one.
        std::string expected = c.name;
        expected.resize(image::HELP_FILE_NAME_LENGTH, ' ');
        EXPECT_EQ(std::string(name.begin(), name.end()), expected);
        EXPECT_TRUE(shell.pc.machine.dos.file_exists(dos_name));
    }
}

TEST(HelpFileSearch, TheCurrentDirectoryComesBeforeTheDataDirectory) {
    ShellPc shell;
    const test_support::ScratchDirectory here(test_support::ScratchDirectory::Current::STAY, "current");
    shell_test::write_help_file(here.path() / "SPARN13.HLP");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(here.path());
    image::HelpFileName name = image::initial_help_file_name();
    std::string dos_name;
    EXPECT_EQ(test_support::run_until_end([&] { shell::find_help_file(name, dos_name, shell.pc.machine.dos); }),
              test_support::RETURNED);
    // The current directory belongs to the whole process, so it is put back before the test ends.
    // The check above is an EXPECT for this reason: an ASSERT would return early and leave later
    // tests in this directory.
    std::filesystem::current_path(previous);
    EXPECT_EQ(dos_name, "sparn13.hlp");
}

TEST(Startup, The256ColourTestFillsTheVgaPaletteOrTurnsTheGreyRampOff) {
    struct Case {
        pc::AdapterKind kind;
        int32_t grey_ramp;
        uint32_t entry_253;
    };
    // Multiplying by 0x010101 puts one grey level into all three colour bytes. The levels expected
    // on the VGA fit the entry number divided by 4, rounded down: 253 gives 63, 130 gives 32, and
    // 3 still gives 0 while 4 gives 1. On the EGA entry 253 must stay 0.
    for (const Case& c : {Case{pc::AdapterKind::VGA, 1, 63 * 0x010101u}, Case{pc::AdapterKind::EGA, 0, 0}}) {
        test_support::TestPc pc(c.kind);
        image::SharedState state;
        shell::test_256_colour_mode(state.display.palette, state.display.vga_palette);
        EXPECT_EQ(state.display.palette.grey_ramp, c.grey_ramp);
        EXPECT_EQ(state.display.vga_palette[253], c.entry_253);
        if (c.grey_ramp == 1) {
            EXPECT_EQ(state.display.vga_palette[0], 0u);
            EXPECT_EQ(state.display.vga_palette[3], 0u);
            EXPECT_EQ(state.display.vga_palette[4], 0x010101u);
            EXPECT_EQ(state.display.vga_palette[130], 32 * 0x010101u);
        }
    }
}

}  // namespace
