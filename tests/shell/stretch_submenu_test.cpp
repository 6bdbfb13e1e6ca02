// The three-entry submenu of "Modify LUT.".
#include "shell/stretch_submenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_machine.h"
#include "ui/screen.h"

namespace {

// Stands for a plain return of the submenu, as opposed to an end while waiting for a key.
constexpr int RETURNED = -1000;

// One key sequence with the choice it must leave; the name only labels a failure.
struct MenuCase {
    std::string name;
    std::vector<std::string> keys;
    int choice;
};

TEST(StretchSubmenu, ArrowsGoRoundTheThreeEntries) {
    // The expected codes fit each arrow used here moving one entry forward: Up, Down goes 17, 18,
    // 19, and three Ups come round to 17. Esc leaves 6, which is none of the entries.
    const std::vector<MenuCase> cases = {
        {"first entry", {"Enter"}, 17},
        {"second entry", {"Right", "Enter"}, 18},
        {"third entry", {"Up", "Down", "Enter"}, 19},
        {"round to the first", {"Up", "Up", "Up", "Enter"}, 17},
        {"esc", {"Down", "Esc"}, 6},
    };
    for (const MenuCase& c : cases) {
        // A new machine for each case, so no key or screen content is carried over.
        test_support::TestPc test_pc(pc::AdapterKind::EGA);
        ui::set_video_mode(ui::MODE_TEXT);
        for (const std::string& key : c.keys) test_pc.press(key);
        int choice = 0;
        ASSERT_EQ(test_support::run_until_end([&] { shell::stretch_submenu(choice); }), RETURNED) << c.name;
        EXPECT_EQ(choice, c.choice) << c.name;
    }
}

TEST(StretchSubmenu, EscRestoresTheMainMenuItemsUnderTheBox) {
    test_support::TestPc test_pc(pc::AdapterKind::EGA);
    ui::set_video_mode(ui::MODE_TEXT);
    test_pc.press("Esc");
    int choice = 0;
    ASSERT_EQ(test_support::run_until_end([&] { shell::stretch_submenu(choice); }), RETURNED);
    // The main menu was never drawn in this test, so the item texts found here were written by the
    // submenu when it closed.
    EXPECT_EQ(test_pc.row_text(16, 0).substr(17, 11), "Modify LUT.");
    EXPECT_EQ(test_pc.attr(16, 17, 0), 0x1C);
    EXPECT_EQ(test_pc.row_text(16, 0).substr(42, 12), "Multi-image.");
    EXPECT_EQ(test_pc.attr(16, 42, 0), 0x1F);
    EXPECT_EQ(test_pc.row_text(18, 0).substr(17, 13), "Modify image.");
    EXPECT_EQ(test_pc.row_text(18, 0).substr(42, 9), "Transect.");
    // The box's top border, columns 15-63, is blank again.
    EXPECT_EQ(test_pc.row_text(15, 0).substr(15, 49), std::string(49, ' '));
}

TEST(StretchSubmenu, ShowsTheEntriesInTheSubmenuBox) {
    test_support::TestPc test_pc(pc::AdapterKind::EGA);
    ui::set_video_mode(ui::MODE_TEXT);
    int choice = 0;
    // Without keys the run ends inside the submenu and the box stays on the screen.
    ASSERT_EQ(test_support::run_until_end([&] { shell::stretch_submenu(choice); }), 3);
    EXPECT_EQ(test_pc.row_text(16, 0).substr(22, 15), "Linear stretch.");
    // The first entry is current on opening and has 0x2C; the entry checked below it has 0x26.
    EXPECT_EQ(test_pc.attr(16, 22, 0), 0x2C);
    EXPECT_EQ(test_pc.row_text(18, 0).substr(28, 23), "Histogram equalization.");
    EXPECT_EQ(test_pc.attr(18, 28, 0), 0x26);
    EXPECT_EQ(test_pc.row_text(16, 0).substr(42, 15), "Manual stretch.");
    EXPECT_EQ(test_pc.row_text(15, 0).substr(15, 1), "\xD5");
    EXPECT_EQ(test_pc.row_text(19, 0).substr(63, 1), "\xBE");
}

}  // namespace
