/*
 * Checks the main menu by the text screen it leaves behind and the code it stores in menu_choice.
 * Keys are queued first, the menu runs until it returns or runs out of keys, and the tests then
 * read characters, attributes, cursor and bells from the simulated machine. Tests using Menu can
 * prepare the image state; those using run_program start the whole program and type a space to get
 * to the menu. The item and box tables are shared, so a change of layout has to be made there.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "image/load_selection.h"
#include "image/shared_state.h"
#include "shell/shell_fixture.h"

namespace {

using shell_test::go_to;
using shell_test::Menu;
using shell_test::ShellPc;

constexpr int ENDED_WAITING = 3;
using test_support::RETURNED;

struct ExpectedItem {
    const char* text;
    int row;
    int column;
};
// Item n is at index n - 1. The first eight stand in column 17 and the rest in column 42, on row 6
// + 2 * ((n - 1) % 8); item 13, for example, is on row 6 + 2 * 4 = 14.
constexpr std::array<ExpectedItem, 16> ITEMS{{
    {"Load image.", 6, 17},
    {"Load LUT.", 8, 17},
    {"Load palette.", 10, 17},
    {"Display image.", 12, 17},
    {"Histogram.", 14, 17},
    {"Modify LUT.", 16, 17},
    {"Modify image.", 18, 17},
    {"Modify palette.", 20, 17},
    {"Save image.", 6, 42},
    {"Save LUT.", 8, 42},
    {"Save palette.", 10, 42},
    {"Cursor.", 12, 42},
    {"Filters.", 14, 42},
    {"Multi-image.", 16, 42},
    {"Transect.", 18, 42},
    {"Miscellaneous.", 20, 42},
}};

TEST(MainMenu, DrawsTitleFramesAndItemsWithTheFirstHighlighted) {
    ShellPc shell;
    shell.pc.type(" ");
    EXPECT_EQ(shell.run_program(), ENDED_WAITING);
    const pc::VideoAdapter& video = shell.pc.machine.video;
    EXPECT_EQ(video.mode(), 3);
    EXPECT_EQ(video.display_page(), 0);
    EXPECT_FALSE(video.cursor_visible());

    EXPECT_EQ(shell.cells(0, 2, 30, 19), " M A I N   M E N U ");
    for (int c = 30; c < 49; ++c) EXPECT_EQ(shell.pc.attr(2, c, 0), 0x1F);
    struct Cell {
        int row;
        int column;
        uint8_t ch;
    };
    const std::array<Cell, 16> frame_cells{{
        {0, 0, 0xDB},
        {0, 1, 0xDF},
        {24, 1, 0xDC},
        {12, 79, 0xDB},  // solid, the whole screen
        {1, 29, 0xDA},
        {1, 30, 0xC4},
        {1, 49, 0xBF},
        {2, 29, 0xB3},  // single, round the title
        {3, 29, 0xC0},
        {3, 49, 0xD9},
        {4, 9, 0xC9},
        {4, 10, 0xCD},  // double, round the items
        {4, 69, 0xBB},
        {13, 9, 0xBA},
        {22, 9, 0xC8},
        {22, 69, 0xBC},
    }};
    for (const Cell& cell : frame_cells) {
        EXPECT_EQ(video.cell(0, cell.row, cell.column).ch, cell.ch) << cell.row << "," << cell.column;
        EXPECT_EQ(video.cell(0, cell.row, cell.column).attr, 0x1B) << cell.row << "," << cell.column;
    }

    for (size_t i = 0; i < ITEMS.size(); ++i) {
        const ExpectedItem& item = ITEMS[i];
        const int length = static_cast<int>(std::string(item.text).size());
        SCOPED_TRACE(item.text);
        EXPECT_EQ(shell.cells(0, item.row, item.column, length), item.text);
        // The attribute's high digit 1 is the background throughout; the low digit tells the
        // highlighted item (C) from the others (F) and from the frames and gaps (B).
        const uint8_t attr = i == 0 ? 0x1C : 0x1F;
        for (int c = item.column; c < item.column + length; ++c) EXPECT_EQ(shell.pc.attr(item.row, c, 0), attr);
        EXPECT_EQ(shell.pc.attr(item.row, item.column + length, 0), 0x1B);
    }
}

TEST(MainMenu, ArrowsMoveTheHighlightRoundBothColumns) {
    struct Case {
        std::vector<std::string> keys;
        int highlighted;
    };
    // Up and Down treat the 16 items as one ring, so Up from 1 gives 16 and Down from 8 gives 9.
    // Left and Right go to the same row of the other column, a step of 8: Up then Left is 1, 16,
    // 8, and Right then Up is 1, 9, 8.
    const std::vector<Case> cases{
        {{"Up"}, 16},
        {{"Up", "Down"}, 1},
        {{"Down"}, 2},
        {{"Down", "Down", "Down", "Down", "Right"}, 13},
        {{"Down", "Down", "Down", "Down", "Right", "Left"}, 5},
        {{"Left"}, 9},
        {{"Right", "Right"}, 1},
        {{"Up", "Left"}, 8},
        {{"Right", "Up"}, 8},
        {{"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down"}, 9},
    };
    for (const Case& c : cases) {
        ShellPc shell;
        Menu menu(shell);
        menu.keys(c.keys);
        EXPECT_EQ(menu.run(), ENDED_WAITING);
        EXPECT_EQ(shell.highlighted_item(), c.highlighted) << "after " << c.keys.size() << " keys";
        // menu_choice follows the highlight while the menu is still waiting, not only after Enter.
        EXPECT_EQ(menu.s.menu_choice, c.highlighted);
    }
}

TEST(MainMenu, RefusedKeysRingTheBellAndChangeNothing) {
    ShellPc shell;
    Menu menu(shell);
    menu.keys({"Down", "x", "Space", "Tab"});
    EXPECT_EQ(menu.run(), ENDED_WAITING);
    // One bell each for x, Space and Tab; Down moves to item 2 silently.
    EXPECT_EQ(shell.pc.machine.bells(), 3u);
    EXPECT_EQ(shell.highlighted_item(), 2);
}

TEST(MainMenu, HandsTheLoopItsCodes) {
    enum class Image { NONE, LOADED, ON_SCREEN };
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        Image image;
        int code;
    };
    // Codes 1 to 16 are the item numbers, 0 is Esc, and 17, 20 and 22 come from submenus, which
    // need the second Enter. The image state is the least that lets an item through without a
    // question: Modify palette (keys 1, 16, 8) needs none, Histogram needs a loaded image, Cursor
    // one on the screen.
    const std::vector<Case> cases{
        {"Esc", {"Esc"}, Image::NONE, 0},
        {"Modify palette without an image", {"Up", "Left", "Enter"}, Image::NONE, 8},
        {"Filters without an image", {"Right", "Down", "Down", "Down", "Down", "Enter"}, Image::NONE, 13},
        {"Multi-image without an image", {"Up", "Up", "Up", "Enter"}, Image::NONE, 14},
        {"Miscellaneous without an image", {"Up", "Enter"}, Image::NONE, 16},
        {"Display image", {"Down", "Down", "Down", "Enter"}, Image::LOADED, 4},
        {"Histogram", {"Down", "Down", "Down", "Down", "Enter"}, Image::LOADED, 5},
        {"Cursor", {"Right", "Down", "Down", "Down", "Enter"}, Image::ON_SCREEN, 12},
        {"Transect", {"Up", "Up", "Enter"}, Image::ON_SCREEN, 15},
        {"Linear stretch", {"Down", "Down", "Down", "Down", "Down", "Enter", "Enter"}, Image::ON_SCREEN, 17},
        {"Subimage", {"Down", "Down", "Down", "Down", "Down", "Down", "Enter", "Enter"}, Image::ON_SCREEN, 20},
        {"Zoom", {"Down", "Down", "Down", "Down", "Down", "Down", "Enter", "Down", "Enter"}, Image::ON_SCREEN, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellPc shell;
        Menu menu(shell);
        if (c.image == Image::LOADED) menu.image_loaded_not_displayed();
        if (c.image == Image::ON_SCREEN) menu.image_on_screen();
        menu.keys(c.keys);
        EXPECT_EQ(menu.run(), RETURNED);
        EXPECT_EQ(menu.s.menu_choice, c.code);
    }
}

// The box of an item's question: its rows, and the row of its first text.
struct QuestionBox {
    int item;
    int top;
    int bottom;
    int row;
};
// A box starts one row above its item and ends two rows below it, leaving two text rows: item 4 on
// row 12 gets rows 11 to 14. Items 8, 10, 11, 13, 14 and 16 are absent because they work with no
// image loaded, as other tests here show.
constexpr std::array<QuestionBox, 7> LOAD_QUESTIONS{{
    {4, 11, 14, 12},
    {5, 13, 16, 14},
    {6, 15, 18, 16},
    {7, 17, 20, 18},
    {9, 5, 8, 6},
    {12, 11, 14, 12},
    {15, 17, 20, 18},
}};

// Checks an open question: corners, side, colours, both text rows and the cursor. The texts are
// padded to 45 cells, columns 17 to 61, so leftovers of the menu underneath fail too. Neither text
// may be longer than 45 characters, because 45 - size() is unsigned and would wrap to a huge
// length.
void expect_question_box(const ShellPc& shell, const QuestionBox& box, const std::string& statement,
                         const std::string& question) {
    const pc::VideoAdapter& video = shell.pc.machine.video;
    EXPECT_EQ(video.cell(0, box.top, 15).ch, 0xD5);
    EXPECT_EQ(video.cell(0, box.top, 63).ch, 0xB8);
    EXPECT_EQ(video.cell(0, box.bottom, 15).ch, 0xD4);
    EXPECT_EQ(video.cell(0, box.bottom, 63).ch, 0xBE);
    EXPECT_EQ(video.cell(0, box.row, 15).ch, 0xB3);
    EXPECT_EQ(video.cell(0, box.top, 15).attr, 0x2E);
    EXPECT_EQ(shell.cells(0, box.row, 17, 45), statement + std::string(45 - statement.size(), ' '));
    EXPECT_EQ(shell.cells(0, box.row + 1, 17, 45), question + std::string(45 - question.size(), ' '));
    EXPECT_EQ(video.cell(0, box.row + 1, 17).attr, 0x2E);
    EXPECT_TRUE(video.cursor_visible());
    EXPECT_EQ(video.cursor_row(0), box.row + 1);
    // Both questions are 36 characters long and fill columns 17 to 52; after one blank the cursor
    // waits at 54.
    EXPECT_EQ(video.cursor_column(0), 54);
}

TEST(MainMenu, ItemsThatNeedAnImageAskForOneInTheirBox) {
    for (const QuestionBox& box : LOAD_QUESTIONS) {
        SCOPED_TRACE("item " + std::to_string(box.item));
        ShellPc shell;
        Menu menu(shell);
        menu.keys(go_to(box.item));
        menu.keys({"Enter"});
        EXPECT_EQ(menu.run(), ENDED_WAITING);
        expect_question_box(shell, box, "No image loaded", "Do you want to load an image [y/n] ?");
    }
}

TEST(MainMenu, NoToTheLoadQuestionClearsTheBoxAndKeepsTheItemHighlighted) {
    for (const char* no : {"n", "N", "Esc"}) {
        for (const QuestionBox& box : LOAD_QUESTIONS) {
            SCOPED_TRACE("item " + std::to_string(box.item) + " answer " + no);
            ShellPc shell;
            Menu menu(shell);
            menu.keys(go_to(box.item));
            menu.keys({"Enter", "x", no});
            EXPECT_EQ(menu.run(), ENDED_WAITING);
            EXPECT_EQ(shell.highlighted_item(), box.item);
            EXPECT_FALSE(shell.pc.machine.video.cursor_visible());
            for (int row = box.top; row <= box.bottom; ++row) {
                if (row == 22) continue;
                // Cleared cells carry 0x1F, whereas the gaps beside the items were first drawn
                // with 0x1B. Columns 15 and 63 are the box's sides.
                EXPECT_EQ(shell.pc.attr(row, 15, 0), 0x1F) << row;
                EXPECT_EQ(shell.pc.attr(row, 63, 0), 0x1F) << row;
            }
            // Every item the box covered is back.
            for (const ExpectedItem& item : ITEMS) {
                // The box spans columns 15 to 63 and its bottom edge lies on the next item row, so
                // it hides texts in both columns: item 4's box on rows 11 to 14 covers items 4, 5,
                // 12 and 13.
                const int length = static_cast<int>(std::string(item.text).size());
                EXPECT_EQ(shell.cells(0, item.row, item.column, length), item.text);
            }
            EXPECT_EQ(shell.cells(0, 22, 9, 61), "\xC8" + std::string(59, '\xCD') + "\xBC");
        }
    }
}

TEST(MainMenu, AWrongAnswerAsksTheSameQuestionAgain) {
    ShellPc shell;
    Menu menu(shell);
    menu.keys({"Down", "Down", "Down", "Enter", "x", "7"});
    EXPECT_EQ(menu.run(), ENDED_WAITING);
    expect_question_box(shell, LOAD_QUESTIONS[0], "No image loaded", "Do you want to load an image [y/n] ?");
    // Row 13, column 54 is where the cursor waits, so a refused x or 7 must not be echoed there.
    EXPECT_EQ(shell.pc.machine.video.cell(0, 13, 54).ch, ' ');
}

TEST(MainMenu, YesToTheLoadQuestionOpensTheImageLoadAtOnce) {
    for (const char* yes : {"y", "Y"}) {
        ShellPc shell;
        Menu menu(shell);
        menu.keys({"Down", "Down", "Down", "Enter", yes});
        EXPECT_EQ(menu.run(), ENDED_WAITING);
        // The load dialog of "Load image." in the first pop-up box.
        EXPECT_EQ(shell.pc.machine.video.cell(0, 5, 15).ch, 0xD5);
        EXPECT_EQ(shell.pc.machine.video.cell(0, 7, 63).ch, 0xBE);
        EXPECT_EQ(shell.cells(0, 6, 17, 15), "Enter filename:");
        // The question's box is gone.
        EXPECT_EQ(shell.cells(0, 12, 17, 14), "Display image.");
        EXPECT_EQ(shell.pc.attr(13, 30, 0), 0x1F);
    }
}

TEST(MainMenu, LoadsStayInTheMenuAndTryAgainReopensTheDialog) {
    ShellPc shell;
    shell_test::write_image_file(shell.drive_a / "TINY.DAT", 16, 24);
    Menu menu(shell);
    // Enter opens the dialog, NOPE matches no file, and y asks for another try, so the next name
    // goes into the reopened dialog without a further Enter on the item.
    shell.pc.type("\nA:NOPE\ny");
    shell.pc.type("A:TINY\n\n");
    EXPECT_EQ(menu.run(), ENDED_WAITING);
    EXPECT_TRUE(menu.s.image.image_loaded);
    EXPECT_TRUE(menu.s.image.load_parity);
    EXPECT_EQ(menu.s.image.dimensions.lines, 16);
    EXPECT_EQ(menu.s.image.dimensions.pixels, 24);
    EXPECT_EQ(shell.highlighted_item(), 1);
    EXPECT_EQ(shell.cells(0, 6, 42, 11), "Save image.");
    EXPECT_EQ(shell.pc.attr(6, 30, 0), 0x1F);
}

TEST(MainMenu, ALoadStartedFromTheQuestionLeavesLoadImageHighlighted) {
    ShellPc shell;
    shell_test::write_image_file(shell.drive_a / "TINY.DAT", 16, 24);
    Menu menu(shell);
    menu.keys({"Down", "Down", "Down", "Enter", "y"});
    shell.pc.type("A:TINY\n\n");
    EXPECT_EQ(menu.run(), ENDED_WAITING);
    EXPECT_TRUE(menu.s.image.image_loaded);
    // Unlike a no, which keeps the item that asked, a yes moves the highlight from item 4 to item
    // 1, where it stays after the load.
    EXPECT_EQ(shell.highlighted_item(), 1);
}

// The items that need more than a loaded image. Of the load questions, 4, 5 and 9 drop out: with
// an image loaded, Display image and Histogram return their codes and Save image writes its file.
constexpr std::array<QuestionBox, 4> VIEW_QUESTIONS{{
    {6, 15, 18, 16},
    {7, 17, 20, 18},
    {12, 11, 14, 12},
    {15, 17, 20, 18},
}};

TEST(MainMenu, ItemsThatNeedTheImageOnScreenAskToViewIt) {
    // Three runs for each item, left open, answered no and answered yes, each on its own machine
    // because a run uses up its keys.
    for (const QuestionBox& box : VIEW_QUESTIONS) {
        SCOPED_TRACE("item " + std::to_string(box.item));
        ShellPc shell;
        Menu menu(shell);
        menu.image_loaded_not_displayed();
        menu.keys(go_to(box.item));
        menu.keys({"Enter", "x"});
        EXPECT_EQ(menu.run(), ENDED_WAITING);
        expect_question_box(shell, box, "No image displayed", "Do you want to view an image [y/n] ?");

        ShellPc no_shell;
        Menu no(no_shell);
        no.image_loaded_not_displayed();
        no.keys(go_to(box.item));
        no.keys({"Enter", "n"});
        EXPECT_EQ(no.run(), ENDED_WAITING);
        EXPECT_EQ(no_shell.highlighted_item(), box.item);
        EXPECT_EQ(no_shell.pc.attr(box.row + 1, 30, 0), 0x1F);

        ShellPc yes_shell;
        Menu yes(yes_shell);
        yes.image_loaded_not_displayed();
        yes.keys(go_to(box.item));
        yes.keys({"Enter", "y"});
        EXPECT_EQ(yes.run(), RETURNED);
        // Yes returns 4, the code of Display image, in place of the item's own code, which is not
        // carried along.
        EXPECT_EQ(yes.s.menu_choice, 4);
    }
}

TEST(MainMenu, AfterANewLoadTheNextChoiceTakesTheImageOffTheScreen) {
    ShellPc shell;
    Menu menu(shell);
    menu.image_on_screen();
    // An image was loaded since the graphics pages were last cleared.
    menu.s.image.load_parity = menu.s.display.screen_parity;
    menu.keys(go_to(12));
    menu.keys({"Enter"});
    EXPECT_EQ(menu.run(), ENDED_WAITING);
    // The flag has to be dropped before the needs of item 12 are checked; with it still set,
    // Cursor would return code 12 instead of asking.
    EXPECT_FALSE(menu.s.image.image_displayed);
    expect_question_box(shell, VIEW_QUESTIONS[2], "No image displayed", "Do you want to view an image [y/n] ?");
}

TEST(MainMenu, SavesWriteTheFileClearTheirBoxAndHighlightTheSaveItem) {
    struct Case {
        const char* what;
        bool load_first;
        std::vector<std::string> keys;
        const char* typed;
        const char* file;
        int highlighted;
        ExpectedItem beside;  // the item on the box's rows in the other column
    };
    const std::vector<Case> cases{
        {"Save image", true, {"Right", "Enter"}, "A:OUT\n", "A:OUT.DAT", 9, ITEMS[0]},
        {"Save LUT", false, {"Right", "Down", "Enter"}, "A:GREY\n", "A:GREY.STR", 10, ITEMS[1]},
        {"Save palette", false, {"Right", "Down", "Down", "Enter"}, "A:COLS\n", "A:COLS.PAL", 11, ITEMS[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellPc shell;
        Menu menu(shell);
        // Of the three, only Save image needs a loaded image. The load leaves the highlight on
        // item 1, so c.keys count from there in every case.
        if (c.load_first) {
            shell_test::write_image_file(shell.drive_a / "TINY.DAT", 16, 24);
            shell.pc.type("\nA:TINY\n\n");
        }
        menu.keys(c.keys);
        shell.pc.type(c.typed);
        EXPECT_EQ(menu.run(), ENDED_WAITING);
        EXPECT_TRUE(shell.pc.machine.dos.file_exists(c.file));
        EXPECT_EQ(shell.highlighted_item(), c.highlighted);
        // Every item is in its place, the one beside the saved item too.
        for (const ExpectedItem& item : ITEMS) {
            const int length = static_cast<int>(std::string(item.text).size());
            EXPECT_EQ(shell.cells(0, item.row, item.column, length), item.text);
        }
        // The box is gone from all its rows.
        for (int row = c.beside.row - 1; row <= c.beside.row + 1; ++row) {
            EXPECT_EQ(shell.pc.attr(row, 15, 0), 0x1F) << row;
            EXPECT_EQ(shell.pc.attr(row, 30, 0), 0x1F) << row;
        }
    }
}

TEST(MainMenu, HelpOnAnItemShowsItsPageAndEscReturnsToTheUntouchedMenu) {
    for (int item = 1; item <= 16; ++item) {
        SCOPED_TRACE("item " + std::to_string(item));
        ShellPc before;
        before.pc.type(" ");
        for (const std::string& key : go_to(item)) before.pc.press(key);
        before.run_program();
        // The highlight is part of the snapshot, so this run has to stop on the same item as the
        // one that returns from help.
        const std::string menu_screen = before.page_snapshot(0);

        ShellPc shell;
        shell.pc.type(" ");
        for (const std::string& key : go_to(item)) shell.pc.press(key);
        shell.pc.type("h");
        EXPECT_EQ(shell.run_program(), ENDED_WAITING);
        EXPECT_EQ(shell.pc.machine.video.display_page(), 1);
        const std::string first_line = shell_test::help_line(item, 1);
        // One cell more than the line's length is read and must be blank, so a longer text with
        // the same beginning fails.
        EXPECT_EQ(shell.cells(1, 2, 3, static_cast<int>(first_line.size()) + 1), first_line + " ");
        EXPECT_EQ(shell.pc.machine.video.cell(1, 0, 0).ch, 0xDB);
        EXPECT_EQ(shell.pc.machine.video.cell(1, 0, 0).attr, 0x1B);

        ShellPc back;
        back.pc.type(" ");
        for (const std::string& key : go_to(item)) back.pc.press(key);
        back.pc.type("h");
        back.pc.press("Esc");
        EXPECT_EQ(back.run_program(), ENDED_WAITING);
        EXPECT_EQ(back.pc.machine.video.display_page(), 0);
        EXPECT_TRUE(back.page_snapshot(0) == menu_screen) << "the menu on page 0 changed";
    }
}

}  // namespace
