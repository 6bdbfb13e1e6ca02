// Which help page each viewing screen shows on H, read from the built help file:
// the first line of the page stands on text row 2 of page 1 from column 3.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "ui/help.h"
#include "ui/screen.h"
#include "view/cursor.h"
#include "view/marker_selection.h"
#include "view/zoom.h"
#include "view_fixture.h"

namespace {

using view::SelectionMode;
using view_test::ENDED_WAITING;
using view_test::ViewPc;

// The check reads as many characters from the screen as the constant holds, so a constant may stop
// before the end of its row. These strings have to stay above CASES, which copies them while the
// globals are initialised in order.
const std::string CURSOR_PAGE = "Cursor. The cross marks one pixel of the image; the boxes below read it:";
const std::string TRANSECT_PAGE = "Transect. Two crosses mark the ends of the line: A (first) and B.";
const std::string SUBIMAGE_PAGE = "Subimage. Mark the box with two corner markers: the first is the";
const std::string ZOOM_PAGE = "Zoom. Mark the box to enlarge with two corner markers: the first is the";
const std::string PLOT_BOX_PAGE = "Two band ratioing: choosing the scaling on the scattergram.";
const std::string IMAGE_BOX_PAGE = "Scattergram: mark the box of the image to plot with two corner markers.";
const std::string LINE_PAGE = "The line from cross A to cross B is drawn on the image.";
const std::string OUTLINE_PAGE = "The box is outlined on the picture.";

// 100 x 100 at columns 272-371, rows 111-210, with the built help file open.
struct HelpPc : ViewPc {
    // The data directory is set first because the file name is asked for next. A file that cannot
    // be opened only leaves opened false, so that the test can skip.
    HelpPc() : ViewPc(100, 100) {
        pc.machine.dos.set_data_directory(SPARN_BUILD_DATA_DIR);
        opened = ui::open_help_file(pc.machine.dos, pc.machine.dos.data_file_name("sparn13.hlp"), help_file);
        // Inside the image and inside the multi-image plot area (191-446, 32-287).
        state.selection.selection_box = {300, 140, 340, 180};
    }
    // Runs before the ViewPc base is destroyed, so the help file is closed while the test PC still
    // exists.
    ~HelpPc() {
        if (opened) ui::close_help_file(help_file);
    }
    // A copy would close the same help file a second time in its destructor.
    HelpPc(const HelpPc&) = delete;
    HelpPc& operator=(const HelpPc&) = delete;

    // Sets the kind in the state first, because the items take their mode from there. When the
    // keys run out run_cursor does not return, and the assignment of its result is not reached.
    int cursor(image::CursorMode kind) {
        state.selection.cursor_mode = kind;
        view::CursorItems items{.store = store,
                                .image = state.image,
                                .display = state.display,
                                .selection_box = state.selection.selection_box,
                                .mode = state.selection.cursor_mode};
        return test_support::run_until_end([&] { state.selection.cursor_mode = view::run_cursor(items); });
    }
    // Starts the markers from selection_box; the mode put into zoom_kind decides which help page H
    // brings up.
    int select(SelectionMode mode) {
        state.selection.zoom_kind = mode;
        view::SelectionItems items{.store = store,
                                   .image = state.image,
                                   .display = state.display,
                                   .selection_box = state.selection.selection_box,
                                   .mode = state.selection.zoom_kind};
        return test_support::run_until_end([&] { state.selection.zoom_selected = view::select_with_markers(items); });
    }
    int zoom() {
        view::ZoomItems items{.store = store,
                              .image = state.image,
                              .display = state.display,
                              .selection_box = state.selection.selection_box};
        return test_support::run_until_end([&] { view::zoom_command(items, view::DRAW_ZOOM); });
    }
    // Bit 7 of a BIOS mode number only asks for the video memory to be kept, so it is masked off
    // before the comparison.
    bool in_text_mode() const { return (pc.machine.video.mode() & 0x7F) == ui::MODE_TEXT; }
    std::string first_help_line(size_t length) const { return pc.row_text(2, 1).substr(3, length); }

    ui::HelpFile help_file;
    bool opened = false;
};

// One screen to ask for help: the keys lead from the command's opening screen to it, start runs
// the command on a fresh HelpPc, and page is what H must show.
struct HelpCase {
    const char* name;
    std::vector<const char*> keys;  // before the H
    std::function<int(HelpPc&)> start;
    std::string page;  // empty: H shows no help
};

// Cases without keys press H on the first screen of a command. Space moves on from the markers to
// the transect line or the box outline, and Enter from the magnification to the zoom cursor, so
// one start function reaches two screens.
const HelpCase CASES[] = {
    {"cursor_from_the_menu", {}, [](HelpPc& p) { return p.cursor(image::CursorMode::FROM_MENU); }, CURSOR_PAGE},
    {"cursor_of_the_256_colour_view",
     {},
     [](HelpPc& p) { return p.cursor(image::CursorMode::VGA_CENTRE); },
     CURSOR_PAGE},
    {"cursor_of_another_kind", {}, [](HelpPc& p) { return p.cursor(image::CursorMode::LEFT); }, ""},
    {"transect_markers", {}, [](HelpPc& p) { return p.select(SelectionMode::SELECT_TRANSECT); }, TRANSECT_PAGE},
    {"subimage_markers", {}, [](HelpPc& p) { return p.select(SelectionMode::SELECT_SUBIMAGE); }, SUBIMAGE_PAGE},
    {"zoom_markers", {}, [](HelpPc& p) { return p.select(SelectionMode::SELECT_ZOOM); }, ZOOM_PAGE},
    {"plot_box_markers", {}, [](HelpPc& p) { return p.select(SelectionMode::SELECT_PLOT_BOX); }, PLOT_BOX_PAGE},
    {"image_box_markers", {}, [](HelpPc& p) { return p.select(SelectionMode::SELECT_IMAGE_BOX); }, IMAGE_BOX_PAGE},
    {"transect_line", {"Space"}, [](HelpPc& p) { return p.select(SelectionMode::SELECT_TRANSECT); }, LINE_PAGE},
    {"subimage_outline", {"Space"}, [](HelpPc& p) { return p.select(SelectionMode::SELECT_SUBIMAGE); }, OUTLINE_PAGE},
    {"zoom_outline", {"Space"}, [](HelpPc& p) { return p.select(SelectionMode::SELECT_ZOOM); }, OUTLINE_PAGE},
    {"plot_box_outline", {"Space"}, [](HelpPc& p) { return p.select(SelectionMode::SELECT_PLOT_BOX); }, OUTLINE_PAGE},
    {"image_box_outline", {"Space"}, [](HelpPc& p) { return p.select(SelectionMode::SELECT_IMAGE_BOX); }, OUTLINE_PAGE},
    {"zoom_magnification", {}, [](HelpPc& p) { return p.zoom(); }, ZOOM_PAGE},
    {"zoom_cursor", {"Enter"}, [](HelpPc& p) { return p.zoom(); }, ""},
};

TEST(ViewHelpPages, EachScreenShowsItsOwnPageOnH) {
    for (const HelpCase& c : CASES) {
        // A new PC for each case, as the one before was left waiting with its own screen and video
        // mode.
        HelpPc p;
        if (!p.opened) GTEST_SKIP() << "no help file was built";
        for (const char* key : c.keys) p.pc.press(key);
        // The H comes last and nothing follows it, so the run stops on whatever screen the H
        // brought up and leaves it to be read.
        p.pc.type("h");
        EXPECT_EQ(c.start(p), ENDED_WAITING) << c.name;
        if (c.page.empty()) {
            EXPECT_FALSE(p.in_text_mode()) << c.name;
        } else {
            ASSERT_TRUE(p.in_text_mode()) << c.name;
            EXPECT_EQ(p.pc.machine.video.display_page(), 1) << c.name;
            EXPECT_EQ(p.first_help_line(c.page.size()), c.page) << c.name;
        }
    }
}

}  // namespace
