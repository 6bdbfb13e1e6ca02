/*
 * Runs a submenu on an emulated PC with the keys queued beforehand, then checks the returned code,
 * the entry colours, the palette and the pages. The submenu asks a move function which entry a key
 * leads to, and that function answers with an index or with -1 for no move. Enter returns a code
 * and leaves the box standing, while Esc returns the item number, clears the box and calls the
 * restore function. That function counts its calls in a variable shared by the tests, so the count
 * has to be set to 0 before a test relies on it.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "help_file_support.h"
#include "support/test_machine.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui_test_support.h"

namespace {

// A three-entry submenu shaped like the stretch submenu: every arrow moves on, 1 -> 2 -> 3 -> 1.
constexpr std::array<ui::SubmenuEntry, 3> ENTRIES{{
    {1, "Linear stretch.", 16, 22},
    {2, "Histogram equalization.", 18, 28},
    {3, "Manual stretch.", 16, 42},
}};

int next_entry(int current, int key) {
    if (key == ui::KEY_UP || key == ui::KEY_DOWN || key == ui::KEY_LEFT || key == ui::KEY_RIGHT) {
        // Entries are indexed from 0 here, although their numbers start at 1: from the last one,
        // (2 + 1) % 3 leads back to 0.
        return (current + 1) % 3;
    }
    return -1;
}

// Ignores Left and Right: only Up and Down switch, between two entries.
int up_down_only(int current, int key) {
    return (key == ui::KEY_UP || key == ui::KEY_DOWN) ? 1 - current : -1;
}

int restored = 0;
void restore_menu() {
    ++restored;
}

ui::Submenu stretch_like() {
    ui::Submenu submenu;
    submenu.box = {0, 15, 15, 63, 19, 0x2E};
    submenu.entries = ENTRIES;
    submenu.next_entry = next_entry;
    // The code returned on Enter is this base plus the number of the entry, so 17, 18 and 19 here.
    // On Esc the item number, 6, is returned instead.
    submenu.code_base = 16;
    submenu.item_number = 6;
    submenu.restore_menu = restore_menu;
    return submenu;
}

class SubmenuTest : public ::testing::Test {
protected:
    void SetUp() override { restored = 0; }
    void TearDown() override { ui::close_help_file(help_file); }
    // The first cell of an entry stands for its colour: 0x2C when highlighted, 0x26 when not.
    uint8_t entry_attr(size_t i) const { return pc.attr(ENTRIES[i].row, ENTRIES[i].column, 0); }

    test_support::TestPc pc;
    ui::HelpFile help_file;
};

TEST(Submenu, EnterLeavesTheCurrentEntrysCodeInTheSubmenuColours) {
    // This test does not use the fixture, so it resets the counter itself.
    restored = 0;
    const struct {
        std::vector<std::string> keys;
        int choice;
        size_t highlighted;
    } cases[] = {{{"Enter"}, 17, 0},
                 {{"Right", "Enter"}, 18, 1},
                 {{"Up", "Down", "Enter"}, 19, 2},
                 {{"Left", "Left", "Left", "Enter"}, 17, 0},
                 {{"Space", "x", "Right", "Enter"}, 18, 1}};
    // Each case starts on the first entry of a new machine. Left three times goes 0, 1, 2, 0 and
    // Enter gives 17; Space and x make no move, so the Right after them gives 18.
    for (const auto& c : cases) {
        test_support::TestPc machine;
        ui_test::queue_keys(machine, c.keys);
        int choice = ui::run_submenu(stretch_like());
        EXPECT_EQ(choice, c.choice);
        for (size_t i = 0; i < ENTRIES.size(); ++i) {
            EXPECT_EQ(machine.attr(ENTRIES[i].row, ENTRIES[i].column, 0), i == c.highlighted ? 0x2C : 0x26) << i;
        }
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(machine.machine.video.palette_register(k),
                      ui::SUBMENU_TEXT_PALETTE.registers[static_cast<size_t>(k)]);
        }
        // After Enter the submenu's palette is still set and the menu behind it has not been
        // restored.
        EXPECT_EQ(restored, 0);
    }
}

TEST_F(SubmenuTest, ItOpensAPopUpBoxWithTheEntries) {
    pc.press("Enter");
    (void)ui::run_submenu(stretch_like());
    EXPECT_EQ(ui_test::cells(pc, 0, 15, 15, 2), "\xD5\xCD");
    EXPECT_EQ(ui_test::cells(pc, 0, 19, 63, 1), "\xBE");
    EXPECT_EQ(ui_test::cells(pc, 0, 18, 28, 23), "Histogram equalization.");
    // Row 17 lies between the entry rows, so it shows the box's own attribute.
    EXPECT_EQ(pc.attr(17, 30), 0x2E);
}

TEST_F(SubmenuTest, EscLeavesTheItemNumberAndRestoresTheMenu) {
    ui_test::queue_keys(pc, {"Right", "Esc"});
    int choice = ui::run_submenu(stretch_like());
    EXPECT_EQ(choice, 6);
    EXPECT_EQ(restored, 1);
    // The box is 63 - 15 + 1 = 49 columns wide, and its cells are blank again in attribute 0x1F.
    EXPECT_EQ(ui_test::cells(pc, 0, 15, 15, 49), std::string(49, ' '));
    EXPECT_EQ(pc.attr(18, 28), 0x1F);
    EXPECT_EQ(pc.attr(19, 63), 0x1F);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(pc.machine.video.palette_register(k), ui::STANDARD_TEXT_PALETTE.registers[static_cast<size_t>(k)]);
    }
}

TEST_F(SubmenuTest, ArrowsTheMoveTableIgnoresChangeNothing) {
    const std::array<ui::SubmenuEntry, 2> two{{{1, "Subimage.", 18, 22}, {3, "Zoom.", 18, 42}}};
    ui::Submenu submenu = stretch_like();
    submenu.entries = two;
    submenu.next_entry = up_down_only;
    // The code comes from the entry's number, not its index: 19 + 1 = 20 for the first, and 19 + 3
    // = 22 for the second, whose index is 1.
    submenu.code_base = 19;
    ui_test::queue_keys(pc, {"Left", "Right", "Enter"});
    int choice = ui::run_submenu(submenu);
    EXPECT_EQ(choice, 20);
    EXPECT_EQ(pc.machine.bells(), 0u);
    ui_test::queue_keys(pc, {"Down", "Right", "Enter"});
    choice = ui::run_submenu(submenu);
    EXPECT_EQ(choice, 22);
}

TEST_F(SubmenuTest, HShowsTheCurrentEntrysHelpOnPage1AndComesBack) {
    const auto directory = ui_test::write_help_file("submenu_help");
    pc.machine.dos.set_data_directory(directory.string());
    ASSERT_TRUE(ui::open_help_file(pc.machine.dos, pc.machine.dos.data_file_name("sparn13.hlp"), help_file));
    // Two steps right reach code 19, which also selects the help page. The Esc closes the help,
    // not the submenu, so the Enter after it still chooses the same entry.
    ui_test::queue_keys(pc, {"Right", "Right", "h", "Esc", "Enter"});
    int choice = ui::run_submenu(stretch_like());
    EXPECT_EQ(choice, 19);
    EXPECT_EQ(ui_test::cells(pc, 1, 2, 3, 12), "page 19 line");
    EXPECT_EQ(ui_test::cells(pc, 1, 0, 0, 2), "\xDB\xDF");
    // The help text is still in page 1, but page 0 is shown again with the submenu's palette and
    // highlight.
    EXPECT_EQ(pc.machine.video.display_page(), 0);
    EXPECT_EQ(pc.machine.video.palette_register(1), ui::SUBMENU_TEXT_PALETTE.registers[1]);
    EXPECT_EQ(entry_attr(2), 0x2C);
}

}  // namespace
