#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include "image/load_selection.h"
#include "image/shared_state.h"
#include "shell/shell_fixture.h"
#include "ui/screen.h"

namespace {

using shell_test::ShellPc;

constexpr int ENDED_WAITING = 3;
constexpr int RETURNED = -1000;

int dispatch(shell_test::Program& program) {
    return test_support::run_until_end([&] { shell::dispatch_choice(program.state, program.commands); });
}

TEST(MainLoop, AfterTheFiltersMenuTheHistogramIsCountedAfresh) {
    ShellPc shell;
    shell_test::Program program;
    image::SharedState& state = program.state;
    state.histogram_key = state.view;
    state.menu_choice = 13;
    EXPECT_EQ(dispatch(program), RETURNED);
    EXPECT_EQ(state.histogram_key.first_line, -1);
}

TEST(MainLoop, FiltersChosenInTheMenuInvalidateTheHistogramBeforeTheMenuComesBack) {
    ShellPc shell;
    shell_test::Program program;
    image::SharedState& state = program.state;
    shell.pc.press("Right");
    for (int k = 0; k < 4; ++k) shell.pc.press("Down");
    shell.pc.press("Enter");
    shell.pc.press("Esc");
    EXPECT_EQ(test_support::run_until_end([&] { shell::run_main_loop(state, program.commands); }), RETURNED);
    EXPECT_EQ(state.histogram_key.first_line, -1);
    EXPECT_EQ(state.menu_choice, 0);
}

TEST(MainLoop, ModifyPaletteRunsOnlyOnEgaColours) {
    struct Case {
        pc::AdapterKind kind;
        int32_t grey_ramp;
        uint8_t mode_after;
    };
    for (const Case& c : {Case{pc::AdapterKind::VGA, 1, 3}, Case{pc::AdapterKind::EGA, 0, ui::MODE_EGA}}) {
        ShellPc shell(c.kind);
        shell_test::Program program;
        image::SharedState& state = program.state;
        state.palette.grey_ramp = c.grey_ramp;
        state.menu_choice = 8;
        ui::set_video_mode(ui::MODE_TEXT);
        // The editor, where it runs, leaves on Esc.
        shell.pc.press("Esc");
        EXPECT_EQ(dispatch(program), RETURNED);
        EXPECT_EQ(shell.pc.machine.video.mode(), c.mode_after);
    }
}

TEST(MainLoop, ModifyPaletteShowsTheDisplayedImageAgainAfterTheEditor) {
    ShellPc shell(pc::AdapterKind::EGA);
    shell_test::Program program;
    image::SharedState& state = program.state;
    state.palette.grey_ramp = 0;
    state.image_displayed = true;
    state.menu_choice = 8;
    // Esc leaves the editor; then the display waits for a key on page 1.
    shell.pc.press("Esc");
    EXPECT_EQ(dispatch(program), ENDED_WAITING);
    EXPECT_EQ(shell.pc.machine.video.mode(), ui::MODE_EGA);
    EXPECT_EQ(shell.pc.machine.video.display_page(), 1);
}

TEST(MainLoop, DisplayImageMarksTheImageDisplayedAndShowsPage1) {
    ShellPc shell;
    shell_test::Program program;
    image::SharedState& state = program.state;
    state.menu_choice = 4;
    EXPECT_EQ(dispatch(program), ENDED_WAITING);
    EXPECT_TRUE(state.image_displayed);
    EXPECT_EQ(shell.pc.machine.video.mode(), ui::MODE_EGA);
    EXPECT_EQ(shell.pc.machine.video.display_page(), 1);
}

TEST(MainLoop, TransectSubimageAndZoomAskTheSelectionToolForTheirKind) {
    struct Case {
        int16_t code;
        int16_t zoom_kind;
    };
    for (const Case& c : {Case{15, 1}, Case{20, 2}, Case{22, 3}}) {
        ShellPc shell;
        shell_test::Program program;
        image::SharedState& state = program.state;
        state.zoom_selected = true;
        state.menu_choice = c.code;
        EXPECT_EQ(dispatch(program), RETURNED);
        EXPECT_EQ(state.zoom_kind, c.zoom_kind) << c.code;
    }
}

TEST(MainLoop, TheCursorStartsInItsMenuMode) {
    ShellPc shell;
    shell_test::Program program;
    image::SharedState& state = program.state;
    state.cursor_mode = 0;
    state.menu_choice = 12;
    EXPECT_EQ(dispatch(program), RETURNED);
    EXPECT_EQ(state.cursor_mode, 1);
}

TEST(MainLoop, ANewImageResetsTheGraphicsScreenOnceAfterTheMenu) {
    ShellPc shell;
    shell_test::Program program;
    image::SharedState& state = program.state;
    state.load_parity = state.screen_parity;
    shell.pc.press("Esc");
    EXPECT_EQ(test_support::run_until_end([&] { shell::run_main_loop(state, program.commands); }), RETURNED);
    EXPECT_NE(state.load_parity, state.screen_parity);
    EXPECT_EQ(shell.pc.machine.video.mode(), ui::MODE_EGA);
}

TEST(Program, LoadsAndDisplaysAnImageChosenThroughTheMenu) {
    ShellPc shell;
    shell_test::write_image_file(shell.drive_a / "TINY.DAT", 16, 24);
    shell.pc.type(" \nA:TINY\n\n");
    for (int k = 0; k < 3; ++k) shell.pc.press("Down");
    shell.pc.press("Enter");
    EXPECT_EQ(shell.run_program(), ENDED_WAITING);
    const pc::VideoAdapter& video = shell.pc.machine.video;
    EXPECT_EQ(video.mode(), ui::MODE_EGA);
    EXPECT_EQ(video.display_page(), 1);
    // Centred at window column ((640 - 24) / 2 + 4) / 8 * 8 = 312 and row (320 - 16) / 2 = 152, so
    // line 3 stands on screen row 155. Its last pixel holds 2 * 7 + 23 * 3 = 83, colour 5 through the LUT.
    EXPECT_EQ(video.pixel(1, 312 + 23, 155 - 1), 5);
    EXPECT_EQ(video.pixel(1, 312 + 24, 155 - 1), 0);
}

}  // namespace
