/*
 * Drives the marker selection and the box confirmation with queued keys on a test PC, and checks
 * the box, the selected flag, the picture and the bells they leave. The whole key script is queued
 * before the run, which ends either with a return or with a wait for a key that does not come. Esc
 * among the markers leaves the stored box untouched, while Esc on the outline keeps the moved
 * markers without selecting them.
 */
#include "view/marker_selection.h"

#include <gtest/gtest.h>

#include "ui/screen.h"
#include "view/box_confirmation.h"
#include "view_fixture.h"

namespace {

using view::SelectionMode;
using view_test::colour_at;
using view_test::ENDED_WAITING;
using view_test::RETURNED;
using view_test::ViewPc;

// 100 x 100 at window column 272 and row 110: columns 272-371, rows 111-210.
struct SelectionPc : ViewPc {
    SelectionPc() : ViewPc(100, 100) {}
    int run(SelectionMode mode) {
        state.selection.zoom_kind = mode;
        view::SelectionItems items{.store = store,
                                   .image = state.image,
                                   .display = state.display,
                                   .selection_box = state.selection.selection_box,
                                   .mode = state.selection.zoom_kind};
        return test_support::run_until_end([&] { state.selection.zoom_selected = view::select_with_markers(items); });
    }
    void set_box(int x1, int y1, int x2, int y2) {
        state.selection.selection_box = {int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2)};
    }
    // Presses join the same sequence as the Caps Lock and Scroll Lock toggles, so a toggle affects
    // only the keys queued after it.
    void keys(std::initializer_list<const char*> names) {
        for (const char* name : names) pc.press(name);
    }
};

bool same_box(const image::SelectionBox& a, const image::SelectionBox& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// A goes from (300,140) one pixel right and down to (301,141), then with Caps Lock 20 right to
// (321,141). B goes from (340,180) 20 up to (340,160) and, with Caps Lock off again, one left to
// (339,160).
TEST(MarkerSelection, ArrowsMoveAAndScrollLockMovesBAndCapsLockMakesTwentyPixelSteps) {
    SelectionPc s;
    s.set_box(300, 140, 340, 180);
    s.keys({"Right", "Down"});
    s.pc.toggle_caps();
    s.keys({"Right"});
    s.pc.toggle_scroll();
    s.keys({"Up"});
    s.pc.toggle_caps();
    s.keys({"Left", "Space", "Enter"});
    EXPECT_EQ(s.run(SelectionMode::SELECT_SUBIMAGE), RETURNED);
    EXPECT_TRUE(s.state.selection.zoom_selected);
    EXPECT_TRUE(same_box(s.state.selection.selection_box, {321, 141, 339, 160}));
}

TEST(MarkerSelection, EscLeavesTheRecordAndThePictureAsTheyWere) {
    for (SelectionMode mode :
         {SelectionMode::SELECT_TRANSECT, SelectionMode::SELECT_ZOOM, SelectionMode::SELECT_IMAGE_BOX}) {
        SelectionPc s;
        s.set_box(300, 140, 340, 180);
        const auto before = view_test::snapshot(1, 260, 100, 390, 220);
        s.keys({"Right", "Down", "Esc"});
        // Starts as true, so the false below has to come from the selection itself.
        s.state.selection.zoom_selected = true;
        EXPECT_EQ(s.run(mode), RETURNED);
        EXPECT_FALSE(s.state.selection.zoom_selected);
        EXPECT_TRUE(same_box(s.state.selection.selection_box, {300, 140, 340, 180}));
        EXPECT_EQ(view_test::snapshot(1, 260, 100, 390, 220), before);
        EXPECT_EQ(s.text(1, 23, 0, 80), std::string(80, ' '));
    }
}

// The markers' arms overlap: taking both away still leaves every pixel as it was.
TEST(MarkerSelection, MarkersThatOverlapAreTakenAwayCleanly) {
    SelectionPc s;
    s.set_box(300, 140, 303, 142);
    const auto before = view_test::snapshot(1, 280, 120, 330, 170);
    // A ends at (299,140) and B, after Scroll Lock, at (301,142). They stay a few pixels apart, so
    // each step redraws over pixels of the other marker.
    s.keys({"Left", "Up", "Down"});
    s.pc.toggle_scroll();
    s.keys({"Left", "Left", "Esc"});
    EXPECT_EQ(s.run(SelectionMode::SELECT_TRANSECT), RETURNED);
    EXPECT_EQ(view_test::snapshot(1, 280, 120, 330, 170), before);
}

TEST(MarkerSelection, TheEndOfATransectStoresThePositionsButSelectsNothing) {
    SelectionPc s;
    s.set_box(300, 140, 340, 180);
    // Space draws the line, Enter plots the graph and Esc leaves it. The moved A is kept, but a
    // transect gives no box to work on, so zoom_selected is false; page 0 is left showing because
    // the graph is there.
    s.keys({"Right", "Space", "Enter", "Esc"});
    EXPECT_EQ(s.run(SelectionMode::SELECT_TRANSECT), RETURNED);
    EXPECT_FALSE(s.state.selection.zoom_selected);
    EXPECT_TRUE(same_box(s.state.selection.selection_box, {301, 140, 340, 180}));
    EXPECT_EQ(s.pc.machine.video.display_page(), 0);
}

TEST(MarkerSelection, EscOnTheBoxOutlineStoresWithoutSelecting) {
    SelectionPc s;
    s.set_box(300, 140, 340, 180);
    // Here Esc comes after Space, so the move of A to row 141 is kept.
    s.keys({"Down", "Space", "Esc"});
    EXPECT_EQ(s.run(SelectionMode::SELECT_ZOOM), RETURNED);
    EXPECT_FALSE(s.state.selection.zoom_selected);
    EXPECT_TRUE(same_box(s.state.selection.selection_box, {300, 141, 340, 180}));
}

TEST(MarkerSelection, EnterIsRefusedInTheMarkerLoop) {
    SelectionPc s;
    s.keys({"Enter"});
    EXPECT_EQ(s.run(SelectionMode::SELECT_SUBIMAGE), ENDED_WAITING);
    EXPECT_EQ(s.pc.machine.bells(), 1u);
}

TEST(MarkerSelection, ThePlotBoxKeepsTheMarkersOnThePlotAndGivesTheViewBack) {
    SelectionPc s;
    const image::ViewRecord before = s.state.image.view;
    // The box fills the plot of 256 by 256 positions, so each marker already stands on two of its
    // edges.
    s.set_box(191, 32, 446, 287);
    s.keys({"Left", "Up"});
    s.pc.toggle_scroll();
    s.keys({"Right", "Down", "Left", "Up", "Esc"});
    EXPECT_EQ(s.run(SelectionMode::SELECT_PLOT_BOX), RETURNED);
    // Four refusals at the plot's edges; the two moves inward of B were taken.
    EXPECT_EQ(s.pc.machine.bells(), 4u);
    EXPECT_EQ(s.state.image.view, before);

    // The Esc above stored nothing, so the accepted run gets a PC of its own: B moves from
    // (446,287) to (445,286) and A stays in its corner.
    SelectionPc taken;
    taken.set_box(191, 32, 446, 287);
    taken.pc.toggle_scroll();
    taken.keys({"Left", "Up", "Space", "Enter"});
    EXPECT_EQ(taken.run(SelectionMode::SELECT_PLOT_BOX), RETURNED);
    EXPECT_TRUE(same_box(taken.state.selection.selection_box, {191, 32, 445, 286}));
    EXPECT_TRUE(taken.state.selection.zoom_selected);
    EXPECT_EQ(taken.state.image.view, before);
}

TEST(MarkerSelection, TheZoomModeShowsItsLimitsAndRewritesOnlyTheFieldThatChanged) {
    SelectionPc s;
    // 64 x 50: X up to 76 / 8 = 9, Y up to 300 / 50 = 6.
    s.set_box(280, 120, 343, 169);
    EXPECT_EQ(s.run(SelectionMode::SELECT_ZOOM), ENDED_WAITING);
    EXPECT_EQ(s.text(1, 23, 10, 48), "\xB3 X-Zoom up to   9 \xB3        \xB3 Y-Zoom up to   6 \xB3");
    EXPECT_EQ(s.pc.attr(22, 10, 1), 2);

    struct Case {
        int x2;
        int y2;
        const char* x_field;
        const char* y_field;
    };
    // A 65-pixel width needs 9 bytes: 76 / 9 = 8. A box of 6 rows shows 0.
    for (const Case& c : {Case{344, 169, "  8", "  6"}, Case{343, 125, "  9", "  0"}, Case{343, 126, "  9", " 42"}}) {
        SelectionPc moved;
        moved.set_box(280, 120, 343, 169);
        moved.pc.toggle_scroll();
        moved.pc.toggle_caps();
        // Steps of 20 with Caps Lock as long as they do not pass y2, then single steps. For y2 =
        // 125 B goes from 169 to 149 to 129, from_y is 169 - 44 / 20 * 20 = 129, and four more Ups
        // follow.
        for (int y = 169; y - 20 >= c.y2; y -= 20) moved.keys({"Up"});
        moved.pc.toggle_caps();
        const int from_y = 169 - (169 - c.y2) / 20 * 20;
        for (int y = from_y; y > c.y2; --y) moved.keys({"Up"});
        for (int x = 343; x < c.x2; ++x) moved.keys({"Right"});
        EXPECT_EQ(moved.run(SelectionMode::SELECT_ZOOM), ENDED_WAITING);
        EXPECT_EQ(moved.text(1, 23, 25, 3), c.x_field) << c.x2 << "," << c.y2;
        // Rows are counted with both ends: 120 to 126 is 7, and 300 / 7 = 42, while 120 to 125 is
        // 6 and gives 0.
        EXPECT_EQ(moved.text(1, 23, 53, 3), c.y_field) << c.x2 << "," << c.y2;
    }
}

struct ConfirmCase {
    const char* name;
    image::SelectionBox box;
    bool refused;
};

// Sizes count both ends: 300 to 305 is 6 and refused, 300 to 306 is 7 and accepted. The crossed
// box comes to 300 - 340 + 1 = -39 and is refused too.
TEST(ConfirmBox, RefusesBoxesOfSixPixelsEitherWay) {
    for (const ConfirmCase& c :
         {ConfirmCase{"6_wide", {300, 140, 305, 180}, true}, ConfirmCase{"6_tall", {300, 140, 340, 145}, true},
          ConfirmCase{"crossed", {340, 180, 300, 140}, true}, ConfirmCase{"7_by_7", {300, 140, 306, 146}, false}}) {
        SelectionPc s;
        s.pc.press("Enter");
        // DONE is expected in neither case, so an outcome that was never set fails the comparison.
        view::SelectionOutcome outcome = view::SelectionOutcome::DONE;
        EXPECT_EQ(test_support::run_until_end([&] {
                      outcome = view::confirm_box(c.box, s.state.display.row_offsets, s.state.display.palette);
                  }),
                  RETURNED)
            << c.name;
        EXPECT_EQ(outcome, c.refused ? view::SelectionOutcome::CONTINUE : view::SelectionOutcome::ACCEPTED) << c.name;
        EXPECT_EQ(s.pc.machine.bells(), c.refused ? 1u : 0u) << c.name;
        // A refusal rings the bell without reading a key, so the Enter is still queued; an
        // accepted box has used it up.
        EXPECT_EQ(s.pc.machine.keyboard.has_key(), c.refused) << c.name;
    }
}

// With the corner markers the outline closes the rectangle 300-340 x 140-180;
// the two marker corners themselves are their centres, black on the dark picture.
TEST(ConfirmBox, TheOutlineClosesTheBoxAndGoesAgain) {
    SelectionPc s;
    view_test::paint(1, 290, 130, 350, 190, 3);
    s.set_box(300, 140, 340, 180);
    s.keys({"Space"});
    EXPECT_EQ(s.run(SelectionMode::SELECT_SUBIMAGE), ENDED_WAITING);
    for (int x = 300; x <= 340; ++x) {
        EXPECT_EQ(colour_at(1, x, 140), x == 300 ? 0 : 14) << "top " << x;
        EXPECT_EQ(colour_at(1, x, 180), x == 340 ? 0 : 14) << "bottom " << x;
    }
    for (int y = 141; y <= 179; ++y) {
        EXPECT_EQ(colour_at(1, 300, y), 14) << "left " << y;
        EXPECT_EQ(colour_at(1, 340, y), 14) << "right " << y;
        EXPECT_EQ(colour_at(1, 301, y), 3) << "inside " << y;
    }
    // The arms of A point into the box, so the pixel to its left keeps the painted colour.
    EXPECT_EQ(colour_at(1, 299, 140), 3);

    // Space takes the outline away and leaves the markers.
    SelectionPc again;
    view_test::paint(1, 290, 130, 350, 190, 3);
    again.set_box(300, 140, 340, 180);
    again.keys({"Space", "Space"});
    EXPECT_EQ(again.run(SelectionMode::SELECT_SUBIMAGE), ENDED_WAITING);
    EXPECT_EQ(colour_at(1, 320, 140), 3);
    // The arms end five pixels from the centres: that of A at column 305, that of B at row 175.
    EXPECT_EQ(colour_at(1, 305, 140), 14);
    EXPECT_EQ(colour_at(1, 340, 175), 14);
    EXPECT_EQ(colour_at(1, 340, 174), 3);
}

}  // namespace
