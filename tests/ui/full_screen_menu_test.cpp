/*
 * Feeds queued keys to the full-screen menu and checks the highlight, the items run and the way it
 * ends. ThreeItems joins a test PC to a menu whose callbacks log themselves in runs and reply from
 * answers. Keys are queued before the menu starts, and the menu then either returns, giving
 * RETURNED, or asks for a key when none is left, giving status 3. The tests read status 3 as proof
 * that the menu was still open after the last key.
 */
#include "ui/full_screen_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "help_file_support.h"
#include "ui/help.h"
#include "ui_test_support.h"

namespace {

using ui::AfterItem;
using ui::MenuEnd;

// Three items whose runs are written down in order; what each answers is set
// by the test.
struct ThreeItems {
    test_support::TestPc pc;
    std::vector<int> runs;
    std::array<AfterItem, 3> answers{AfterItem::FIRST_ITEM, AfterItem::FIRST_ITEM, AfterItem::FIRST_ITEM};
    // The callbacks capture this, so a copied ThreeItems would log into the one it was copied
    // from.
    std::array<ui::MenuRow, 3> rows{{
        {"First.", 7, 30, 0, 11, [this] { return ran(1); }},
        {"Second.", 9, 30, 0, 12, [this] { return ran(2); }},
        {"Third.", 11, 30, 0, 13, nullptr},  // nothing to run, as an "Undefined." row
    }};
    // Built from rows, which must therefore be declared first. The last test replaces rows[0].run
    // after this point and expects the menu to call the replacement.
    const ui::FullScreenMenu menu{" T E S T ", 30, 20, 58, rows};

    AfterItem ran(int item) {
        runs.push_back(item);
        return answers[static_cast<size_t>(item - 1)];
    }
    // Runs the menu over keys; the end status of run_until_end in end.
    MenuEnd run(const std::vector<std::string>& keys, int& end) {
        ui_test::queue_keys(pc, keys);
        // If the program ends inside the menu, the assignment below is skipped and how stays LEFT,
        // so it means something only when end is RETURNED.
        MenuEnd how = MenuEnd::LEFT;
        end = test_support::run_until_end([&] { how = ui::run_full_screen_menu(menu); });
        return how;
    }
    // The item in the highlight attribute on page 0 (0 when none or several).
    int highlighted() const {
        int found = 0;
        for (int item = 1; item <= 3; ++item) {
            const ui::MenuRow& row = rows[static_cast<size_t>(item - 1)];
            // One cell stands for the whole row.
            if (pc.attr(row.row, row.column) != ui::MENU_CURRENT_ATTR) continue;
            if (found != 0) return 0;
            found = item;
        }
        return found;
    }
};

TEST(FullScreenMenu, UpAndDownRunRoundTheItemsAndLeftAndRightDoNothing) {
    struct Case {
        std::vector<std::string> keys;
        int highlighted;
    };
    // Three Downs go 1, 2, 3 and round to 1; a single Up goes from 1 round to 3.
    const std::vector<Case> cases{
        {{}, 1}, {{"Down"}, 2}, {{"Down", "Down", "Down"}, 1}, {{"Up"}, 3}, {{"Left"}, 1}, {{"Down", "Right"}, 2},
    };
    for (const Case& c : cases) {
        ThreeItems menu;
        int end = 0;
        menu.run(c.keys, end);
        EXPECT_EQ(end, 3) << c.keys.size() << " keys";
        EXPECT_EQ(menu.highlighted(), c.highlighted) << c.keys.size() << " keys";
        EXPECT_EQ(menu.pc.machine.bells(), 0u);
        EXPECT_TRUE(menu.runs.empty());
    }
}

TEST(FullScreenMenu, EnterRunsTheCurrentItemAndItsAnswerSaysWhereTheMenuGoesOn) {
    struct Case {
        const char* name;
        AfterItem answer;
        int highlighted_after;  // 0: the menu was left
        MenuEnd end;
    };
    const std::vector<Case> cases{
        {"first item", AfterItem::FIRST_ITEM, 1, MenuEnd::LEFT},
        {"same item", AfterItem::SAME_ITEM, 2, MenuEnd::LEFT},
        {"stay", AfterItem::STAY, 2, MenuEnd::LEFT},
        {"leave", AfterItem::LEAVE, 0, MenuEnd::LEFT},
    };
    for (const Case& c : cases) {
        ThreeItems menu;
        // answers[1] belongs to item 2, which Down highlights. Starting from item 2 tells
        // FIRST_ITEM, which goes to 1, from SAME_ITEM, which remains on 2.
        menu.answers[1] = c.answer;
        int end = 0;
        const MenuEnd how = menu.run({"Down", "Enter"}, end);
        EXPECT_EQ(menu.runs, std::vector<int>{2}) << c.name;
        if (c.highlighted_after == 0) {
            EXPECT_EQ(end, test_support::RETURNED) << c.name;
            EXPECT_EQ(how, c.end) << c.name;
        } else {
            EXPECT_EQ(end, 3) << c.name << ": the menu waits for the next key";
            EXPECT_EQ(menu.highlighted(), c.highlighted_after) << c.name;
        }
    }
}

TEST(FullScreenMenu, AnItemWithNothingToRunBringsTheMenuBackOnItsFirstItem) {
    ThreeItems menu;
    int end = 0;
    // Up reaches item 3, whose run is null; a return to item 1 is then visible as a move.
    menu.run({"Up", "Enter"}, end);
    EXPECT_EQ(end, 3);
    EXPECT_TRUE(menu.runs.empty());
    EXPECT_EQ(menu.highlighted(), 1);
}

TEST(FullScreenMenu, EscLeavesAtOnceAndSaysSo) {
    ThreeItems menu;
    int end = 0;
    // ESCAPED differs from the value run() starts with, so it must have come from the menu.
    EXPECT_EQ(menu.run({"Down", "Esc"}, end), MenuEnd::ESCAPED);
    EXPECT_EQ(end, test_support::RETURNED);
    EXPECT_TRUE(menu.runs.empty());
}

TEST(FullScreenMenu, HShowsTheCurrentRowsHelpPageOnPage1AndComesBack) {
    ThreeItems menu;
    const auto directory = ui_test::write_help_file("menu_help");
    menu.pc.machine.dos.set_data_directory(directory.string());
    ui::HelpFile help_file;
    ASSERT_TRUE(ui::open_help_file(menu.pc.machine.dos, menu.pc.machine.dos.data_file_name("sparn13.hlp"), help_file));
    int end = 0;
    // Two Downs reach the third row, whose help page is 13. The Esc closes the help page and not
    // the menu, as status 3 shows.
    menu.run({"Down", "Down", "h", "Esc"}, end);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(ui_test::cells(menu.pc, 1, 2, 3, 12), "page 13 line");
    EXPECT_EQ(menu.pc.machine.video.display_page(), 0);
    EXPECT_EQ(menu.highlighted(), 3);
    ui::close_help_file(help_file);
}

// The caller's variable holds the item to start on and follows the highlight;
// an item may move it before it answers STAY.
TEST(FullScreenMenu, TheCallersCurrentItemFollowsTheHighlight) {
    ThreeItems menu;
    int16_t current = 3;
    // Set after menu.menu was built; it changes the caller's variable while the menu is running.
    menu.rows[0].run = [&] {
        current = 2;
        return AfterItem::STAY;
    };
    ui_test::queue_keys(menu.pc, {"Down", "Enter", "Up"});
    EXPECT_EQ(test_support::run_until_end([&] { (void)ui::run_full_screen_menu(menu.menu, current); }), 3);
    // Down from 3 to 1, Enter moved it to 2 without a redraw, Up to 1.
    EXPECT_EQ(current, 1);
}

}  // namespace
