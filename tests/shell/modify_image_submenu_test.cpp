/*
 * Exercises the submenu behind Modify image: its look, its keys, its way back to the menu and its
 * help. The submenu opens only with an image on the screen, so the tests prepare that state
 * through Menu or, for help, load and display a file in the whole program. Enter returns code 20
 * or 22 to the caller, while Esc drops back into the main menu, which goes on waiting for keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/shell_fixture.h"

namespace {

using shell_test::Menu;
using shell_test::ShellPc;

constexpr int ENDED_WAITING = 3;
using test_support::RETURNED;

// Six Downs lead from item 1 to item 7, so the keys count on the highlight being on item 1.
std::vector<std::string> open_modify_image() {
    return {"Down", "Down", "Down", "Down", "Down", "Down", "Enter"};
}

TEST(ModifyImageSubmenu, OpensInItsBoxInTheSubmenuColours) {
    ShellPc shell;
    Menu menu(shell);
    menu.image_on_screen();
    menu.keys(open_modify_image());
    EXPECT_EQ(menu.run(), ENDED_WAITING);
    const pc::VideoAdapter& video = shell.pc.machine.video;
    EXPECT_EQ(video.cell(0, 17, 15).ch, 0xD5);
    EXPECT_EQ(video.cell(0, 19, 63).ch, 0xBE);
    // Background 2 in this attribute appears blue, because register 2 holds colour 1 while the box
    // is open; the menu's background 1 appears green meanwhile.
    EXPECT_EQ(video.cell(0, 17, 15).attr, 0x2E);
    EXPECT_EQ(shell.cells(0, 18, 22, 9), "Subimage.");
    EXPECT_EQ(video.cell(0, 18, 22).attr, 0x2C);
    EXPECT_EQ(shell.cells(0, 18, 42, 5), "Zoom.");
    EXPECT_EQ(video.cell(0, 18, 42).attr, 0x26);
    // Blue and green change places while the submenu is open.
    EXPECT_EQ(video.palette_register(1), 2);
    EXPECT_EQ(video.palette_register(2), 1);
}

TEST(ModifyImageSubmenu, UpAndDownSwitchTheEntriesAndLeftAndRightDoNothing) {
    struct Case {
        std::vector<std::string> keys;
        int code;
    };
    // With two entries Up and Down come to the same step, so Down twice is back at Subimage, code
    // 20.
    const std::vector<Case> cases{
        {{"Enter"}, 20},          {{"Down", "Enter"}, 22},
        {{"Up", "Enter"}, 22},    {{"Down", "Down", "Enter"}, 20},
        {{"Right", "Enter"}, 20}, {{"Down", "Left", "Enter"}, 22},
    };
    for (const Case& c : cases) {
        ShellPc shell;
        Menu menu(shell);
        menu.image_on_screen();
        menu.keys(open_modify_image());
        menu.keys(c.keys);
        EXPECT_EQ(menu.run(), RETURNED);
        EXPECT_EQ(menu.s.menu_choice, c.code) << c.keys.size() << " keys";
    }
}

TEST(ModifyImageSubmenu, EscRestoresTheMenuUnderTheBoxWithModifyImageHighlighted) {
    ShellPc shell;
    Menu menu(shell);
    menu.image_on_screen();
    menu.keys(open_modify_image());
    // Down comes first, so Esc leaves from Zoom and still has to return to item 7.
    menu.keys({"Down", "Esc"});
    EXPECT_EQ(menu.run(), ENDED_WAITING);
    EXPECT_EQ(shell.highlighted_item(), 7);
    // Zoom. was drawn over Transect. at this very place, so the text shows whether the menu was
    // put back.
    EXPECT_EQ(shell.cells(0, 18, 42, 9), "Transect.");
    EXPECT_EQ(shell.pc.attr(18, 42, 0), 0x1F);
    EXPECT_EQ(shell.cells(0, 17, 15, 49), std::string(49, ' '));
    EXPECT_EQ(shell.pc.attr(17, 15, 0), 0x1F);
    EXPECT_EQ(shell.pc.machine.video.palette_register(1), 1);

    // Still in the menu: Esc there ends it.
    ShellPc again;
    Menu second(again);
    second.image_on_screen();
    second.keys(open_modify_image());
    second.keys({"Esc", "Esc"});
    EXPECT_EQ(second.run(), RETURNED);
    EXPECT_EQ(second.s.menu_choice, 0);
}

TEST(ModifyImageSubmenu, HelpShowsThePageOfTheCurrentEntry) {
    struct Case {
        std::vector<std::string> keys;
        int page;
    };
    // Help pages go by the entry's code, 20 for Subimage and 22 for Zoom, and either case of the
    // letter opens them.
    for (const Case& c : {Case{{"H"}, 20}, Case{{"Down", "h"}, 22}}) {
        ShellPc shell;
        shell.pc.type(" ");
        // Load and display an image first, so that the submenu opens.
        shell_test::write_image_file(shell.drive_a / "TINY.DAT", 16, 24);
        shell.pc.type("\nA:TINY\n\n");
        for (int k = 0; k < 3; ++k) shell.pc.press("Down");
        shell.pc.press("Enter");
        // The space ends the image display. The highlight must then be on item 1 again for the six
        // Downs to reach Modify image.
        shell.pc.type(" ");
        for (const std::string& key : open_modify_image()) shell.pc.press(key);
        for (const std::string& key : c.keys) {
            if (key.size() == 1) {
                shell.pc.type(key);
            } else {
                shell.pc.press(key);
            }
        }
        EXPECT_EQ(shell.run_program(), ENDED_WAITING);
        EXPECT_EQ(shell.pc.machine.video.display_page(), 1);
        const std::string first_line = shell_test::help_line(c.page, 1);
        EXPECT_EQ(shell.cells(1, 2, 3, static_cast<int>(first_line.size()) + 1), first_line + " ");
        EXPECT_EQ(shell.pc.machine.video.cell(1, 24, 0).ch, 0xDB);
    }
}

}  // namespace
