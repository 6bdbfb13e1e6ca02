/*
 * Drives the choice dispatcher and the loop around the main menu on a simulated PC, then reads the
 * shared state and the video adapter to see what happened. Tests that call dispatch() put a code
 * straight into state.menu_choice and so bypass the main menu; those that call run_main_loop let
 * queued keys make the choice. The last test starts the entire program, so loading, menu and
 * display have to work together. Keys must be queued before the run, because a wait with none left
 * ends it.
 */
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include "image/load_selection.h"
#include "image/shared_state.h"
#include "shell/shell_fixture.h"
#include "ui/screen.h"

namespace {

using shell_test::ShellPc;

// The result of a run that asks for a key when none is left. It tells a screen that is still
// waiting from code that has returned.
constexpr int ENDED_WAITING = 3;
using test_support::RETURNED;

// Works on the global pc::machine(), while the tests read results from shell.pc.machine, so the
// ShellPc has to be built before this is called.
int dispatch(shell_test::Program& program) {
    return test_support::run_until_end([&] { shell::dispatch_choice(program, pc::machine()); });
}

TEST(MainLoop, AfterTheFiltersMenuTheHistogramIsCountedAfresh) {
    ShellPc shell;
    shell_test::Program program;
    image::SharedState& state = program.state;
    // Makes the cached histogram look current for this view, so the -1 checked below must come
    // from the dispatch.
    state.histogram_cache.histogram_key = state.image.view;
    state.menu_choice = 13;
    // Esc leaves the Filters menu at once.
    shell.pc.press("Esc");
    EXPECT_EQ(dispatch(program), RETURNED);
    EXPECT_EQ(state.histogram_cache.histogram_key.first_line, -1);
}

TEST(MainLoop, FiltersChosenInTheMenuInvalidateTheHistogramBeforeTheMenuComesBack) {
    ShellPc shell;
    shell_test::Program program;
    image::SharedState& state = program.state;
    // From item 1, Right adds 8 and four Downs add 4, which lands on 13, the Filters entry.
    shell.pc.press("Right");
    for (int k = 0; k < 4; ++k) shell.pc.press("Down");
    shell.pc.press("Enter");
    // Esc in the Filters menu, then Esc in the main menu.
    shell.pc.press("Esc");
    shell.pc.press("Esc");
    EXPECT_EQ(test_support::run_until_end([&] { shell::run_main_loop(program, shell.pc.machine); }), RETURNED);
    EXPECT_EQ(state.histogram_cache.histogram_key.first_line, -1);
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
        state.display.palette.grey_ramp = c.grey_ramp;
        state.menu_choice = 8;
        // A known starting mode: where the editor is skipped, mode 3 is simply still set; where it
        // runs, the change to MODE_EGA must come from the dispatch.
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
    state.display.palette.grey_ramp = 0;
    // This flag separates the test from the EGA case before it: there the same choice returns
    // after Esc, here it goes on to the display and waits.
    state.image.image_displayed = true;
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
    // No key is queued, so the run stops in the display's wait, with the flag and the page already
    // set.
    EXPECT_EQ(dispatch(program), ENDED_WAITING);
    EXPECT_TRUE(state.image.image_displayed);
    EXPECT_EQ(shell.pc.machine.video.mode(), ui::MODE_EGA);
    EXPECT_EQ(shell.pc.machine.video.display_page(), 1);
}

// A 64 x 64 view centred as loading leaves it, with the default box inside.
void give_view(image::SharedState& state) {
    state.image.dimensions = {64, 64, 16};
    // In a window of 640 x 320, (640 - 64) / 2 = 288 and (320 - 64) / 2 = 128. The image covers
    // columns 288 to 351 and rows 128 to 191, and the box from 309, 149 to 326, 166 lies inside.
    state.image.view = {1, 64, 1, 64, 288, 128, 288, 128};
    state.selection.selection_box = {309, 149, 326, 166};
}

TEST(MainLoop, TransectSubimageAndZoomAskTheSelectionToolForTheirKind) {
    struct Case {
        int16_t code;
        image::SelectionMode zoom_kind;
    };
    for (const Case& c :
         {Case{15, image::SelectionMode::SELECT_TRANSECT}, Case{20, image::SelectionMode::SELECT_SUBIMAGE},
          Case{22, image::SelectionMode::SELECT_ZOOM}}) {
        ShellPc shell;
        shell_test::Program program;
        image::SharedState& state = program.state;
        give_view(state);
        // True to begin with, so the false expected below shows that the flag is cleared even when
        // the tool is left with Esc.
        state.selection.zoom_selected = true;
        state.menu_choice = c.code;
        shell.pc.press("Esc");
        EXPECT_EQ(dispatch(program), RETURNED);
        EXPECT_EQ(state.selection.zoom_kind, c.zoom_kind) << c.code;
        EXPECT_FALSE(state.selection.zoom_selected) << c.code;
    }
}

TEST(MainLoop, AnAcceptedBoxStartsTheSubimageButTransectNeverDoes) {
    struct Case {
        int16_t code;
        bool view_changes;
    };
    for (const Case& c : {Case{15, false}, Case{20, true}}) {
        ShellPc shell;
        shell_test::Program program;
        image::SharedState& state = program.state;
        give_view(state);
        const image::ViewRecord before = state.image.view;
        state.menu_choice = c.code;
        // Space, then Enter: the box is accepted (the transect plots instead); Esc ends either.
        shell.pc.press("Space");
        shell.pc.press("Enter");
        shell.pc.press("Esc");
        EXPECT_EQ(dispatch(program), RETURNED) << c.code;
        EXPECT_EQ(state.image.view != before, c.view_changes) << c.code;
    }
}

TEST(MainLoop, TheCursorStartsInItsMenuMode) {
    ShellPc shell;
    shell_test::Program program;
    image::SharedState& state = program.state;
    give_view(state);
    state.selection.cursor_mode = image::CursorMode::LEFT;
    state.menu_choice = 12;
    shell.pc.press("Enter");
    EXPECT_EQ(dispatch(program), RETURNED);
    EXPECT_EQ(state.selection.cursor_mode, image::CursorMode::FROM_MENU);
    EXPECT_FALSE(shell.pc.machine.keyboard.has_key());
}

TEST(MainLoop, ANewImageResetsTheGraphicsScreenOnceAfterTheMenu) {
    ShellPc shell;
    shell_test::Program program;
    image::SharedState& state = program.state;
    // Equal parities mean that an image was loaded since the graphics screen was last reset. The
    // reset has to make them differ, or the next pass would repeat it.
    state.image.load_parity = state.display.screen_parity;
    shell.pc.press("Esc");
    EXPECT_EQ(test_support::run_until_end([&] { shell::run_main_loop(program, shell.pc.machine); }), RETURNED);
    EXPECT_NE(state.image.load_parity, state.display.screen_parity);
    EXPECT_EQ(shell.pc.machine.video.mode(), ui::MODE_EGA);
}

TEST(Program, LoadsAndDisplaysAnImageChosenThroughTheMenu) {
    ShellPc shell;
    shell_test::write_image_file(shell.drive_a / "TINY.DAT", 16, 24);
    // The space gets to the menu, the first newline picks Load image, and the load itself takes
    // both newlines after the name. The highlight is then still on item 1, so three Downs reach
    // Display image.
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
    // The 24 pixels fill columns 312 to 335, so 336 is the first one outside and pins the image's
    // right edge.
    EXPECT_EQ(video.pixel(1, 312 + 24, 155 - 1), 0);
}

}  // namespace
