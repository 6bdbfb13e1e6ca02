// The three-entry submenu of "Modify LUT.".
#include "shell/stretch_submenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_machine.h"
#include "ui/screen.h"

namespace {

using test_support::RETURNED;

// One run of the submenu: the keys queued before it and the number it must return, 17 to 19 for an
// entry or 6 after Esc.
struct MenuCase {
    std::string name;
    std::vector<std::string> keys;
    int choice;
};

TEST(StretchSubmenu, ArrowsGoRoundTheThreeEntries) {
    // The expected numbers fit one step forward for each arrow, whatever its direction: Up and
    // Down lead from 17 over 18 to 19, and three Ups come round to 17.
    const std::vector<MenuCase> cases = {
        {"first entry", {"Enter"}, 17},
        {"second entry", {"Right", "Enter"}, 18},
        {"third entry", {"Up", "Down", "Enter"}, 19},
        {"round to the first", {"Up", "Up", "Up", "Enter"}, 17},
        {"esc", {"Down", "Esc"}, 6},
    };
    for (const MenuCase& c : cases) {
        test_support::TestPc test_pc(pc::AdapterKind::EGA);
        ui::set_video_mode(ui::MODE_TEXT);
        for (const std::string& key : c.keys) test_pc.press(key);
        int choice = 0;
        ASSERT_EQ(test_support::run_until_end([&] { choice = shell::stretch_submenu(); }), RETURNED) << c.name;
        EXPECT_EQ(choice, c.choice) << c.name;
    }
}

// Text expected at a place of page 0, with its attribute unless that is 0.
struct Cells {
    int row;
    int column;
    std::string text;
    uint8_t attr = 0;
};

struct ScreenCase {
    std::string name;
    std::vector<std::string> keys;
    int end;  // RETURNED, or 3 when the submenu still waits for a key
    std::vector<Cells> cells;
};

TEST(StretchSubmenu, DrawsItsBoxAndPutsBackTheMainMenuAfterIt) {
    // The box spans columns 15 to 63, as its corners 0xD5 and 0xBE show, so the 49 blanks expected
    // after Esc cover its whole top edge. No main menu is drawn beforehand; the menu texts found
    // after Esc must come from the submenu itself.
    const std::vector<ScreenCase> cases = {
        {"waiting in the box",
         {},
         3,
         {{16, 22, "Linear stretch.", 0x2C},
          {18, 28, "Histogram equalization.", 0x26},
          {16, 42, "Manual stretch."},
          {15, 15, "\xD5"},
          {19, 63, "\xBE"}}},
        {"after Esc",
         {"Esc"},
         RETURNED,
         {{16, 17, "Modify LUT.", 0x1C},
          {16, 42, "Multi-image.", 0x1F},
          {18, 17, "Modify image."},
          {18, 42, "Transect."},
          {15, 15, std::string(49, ' ')}}},
    };
    for (const ScreenCase& c : cases) {
        test_support::TestPc test_pc(pc::AdapterKind::EGA);
        ui::set_video_mode(ui::MODE_TEXT);
        for (const std::string& key : c.keys) test_pc.press(key);
        int choice = 0;
        // ASSERT stops the test here, since the cells mean little when the run did not end as
        // planned.
        ASSERT_EQ(test_support::run_until_end([&] { choice = shell::stretch_submenu(); }), c.end) << c.name;
        for (const Cells& cells : c.cells) {
            EXPECT_EQ(test_pc.row_text(cells.row, 0).substr(static_cast<size_t>(cells.column), cells.text.size()),
                      cells.text)
                << c.name << " row " << cells.row << " column " << cells.column;
            // Only the first cell of the text has its attribute compared.
            if (cells.attr != 0) {
                EXPECT_EQ(test_pc.attr(cells.row, cells.column, 0), cells.attr)
                    << c.name << " row " << cells.row << " column " << cells.column;
            }
        }
    }
}

}  // namespace
