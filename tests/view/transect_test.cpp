/*
 * Checks the transect from its geometry to its graph: the points on the line, the values sampled
 * under it, and the plot on page 0, while the picture and the line stand on page 1. transect_step
 * joins the parts: it shows the line and waits, and on Enter it plots the profile and waits again.
 * The caller's count carries the number of profiles from one step to the next; it picks the colour
 * and decides whether the graph is cleared first. A run that is out of keys stops at the wait,
 * which leaves the screen ready to be read.
 */
#include "view/transect.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "ui/screen.h"
#include "view_fixture.h"

namespace {

using view::ScreenPoint;
using view::Transect;
using view_test::colour_at;
using view_test::pattern;
using view_test::ViewPc;

struct PointsCase {
    const char* name;
    ScreenPoint p1;
    ScreenPoint p2;
    std::vector<std::pair<int, int>> points;
};

// The longer of the two distances gives the number of steps, and the end point itself is left out.
// A half goes to the larger row whichever way the line runs: 10.5 becomes 11 in halves_go_up and
// 19.5 becomes 20 in rising_halves.
const PointsCase POINTS[] = {
    {"horizontal", {100, 50}, {104, 50}, {{100, 50}, {101, 50}, {102, 50}, {103, 50}}},
    {"vertical_upward", {100, 50}, {100, 47}, {{100, 50}, {100, 49}, {100, 48}}},
    {"diagonal", {10, 10}, {13, 13}, {{10, 10}, {11, 11}, {12, 12}}},
    {"halves_go_up", {10, 10}, {14, 12}, {{10, 10}, {11, 11}, {12, 11}, {13, 12}}},
    {"right_to_left", {20, 10}, {16, 12}, {{20, 10}, {19, 11}, {18, 11}, {17, 12}}},
    {"rising_halves", {10, 20}, {14, 18}, {{10, 20}, {11, 20}, {12, 19}, {13, 19}}},
    // Nine tenths down per step: after five single-precision sums fy is 35.49999,
    // not 35.5, so point 6 stays on row 35.
    {"single_precision_sums",
     {100, 40},
     {110, 31},
     {{100, 40}, {101, 39}, {102, 38}, {103, 37}, {104, 36}, {105, 35}, {106, 35}, {107, 34}, {108, 33}, {109, 32}}},
    {"same_pixel", {30, 30}, {30, 30}, {}},
};

TEST(Transect, PointsRunFromTheFirstMarkerToOneStepBeforeTheSecond) {
    for (const PointsCase& c : POINTS) {
        Transect transect;
        transect.p1 = c.p1;
        transect.p2 = c.p2;
        // transect_points needs n beforehand, so it is worked out here: (100,40) to (110,31) gives
        // max(10, 9) = 10. Two markers on one pixel give 0.
        transect.n = static_cast<int16_t>(std::max(std::abs(c.p2.x - c.p1.x), std::abs(c.p2.y - c.p1.y)));
        view::transect_points(transect);
        ASSERT_EQ(transect.n, static_cast<int>(c.points.size())) << c.name;
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(transect.points[i].x, c.points[i].first) << c.name << " point " << i + 1;
            EXPECT_EQ(transect.points[i].y, c.points[i].second) << c.name << " point " << i + 1;
        }
    }
}

struct TransectPc : ViewPc {
    TransectPc() : ViewPc(100, 100) {}
    view::TransectItems items() const { return {.store = store, .image = state.image, .display = state.display}; }
    // count and outcome belong to the caller. outcome is written only when transect_step returns,
    // so after a run that ends waiting it still holds the caller's starting value.
    int step(ScreenPoint p1, ScreenPoint p2, int16_t& count, view::SelectionOutcome& outcome) {
        const int n = std::max(std::abs(p2.x - p1.x), std::abs(p2.y - p1.y));
        return test_support::run_until_end([&] { outcome = view::transect_step(items(), p1, p2, n, count); });
    }
};

// A subimage view: lines 21-60 and pixels 11-70 drawn where they stood.
TEST(Transect, TheProfileIsThePixelsUnderTheLineAlsoOnASubimageView) {
    TransectPc t;
    ui::set_video_mode(ui::MODE_EGA);
    // The window starts at column 272 + 10 and row 110 + 20, because 10 pixels and 20 lines of the
    // image are cut off before it.
    t.state.image.view = {21, 60, 11, 70, 282, 130, 272, 110};
    t.state.display.exact_placement = true;
    t.draw_image();
    const auto before = view_test::snapshot(1, 270, 120, 360, 180);
    Transect transect;
    // The line goes 50 columns to the left and 39 rows down, so n is 50; its points start at
    // column 340 and end at 291, inside the view's columns 282 to 341.
    transect.p1 = {340, 131};
    transect.p2 = {290, 170};
    transect.n = 50;
    view::transect_points(transect);
    // Read before the line is drawn, because the line hides these pixels under colour 14.
    std::vector<uint8_t> shown;
    for (int i = 0; i < 50; ++i)
        shown.push_back(colour_at(1, transect.points[size_t(i)].x, transect.points[size_t(i)].y));

    view::draw_transect_line(t.items(), transect);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(colour_at(1, transect.points[size_t(i)].x, transect.points[size_t(i)].y), 14) << "point " << i + 1;
    // Sampling also takes the line away, so it comes after the drawing, and the picture must then
    // match the snapshot again.
    view::sample_transect(t.items(), transect);

    EXPECT_EQ(view_test::snapshot(1, 270, 120, 360, 180), before);
    for (int i = 0; i < 50; ++i) {
        const ScreenPoint point = transect.points[size_t(i)];
        // Line y - 110, pixel x - 272 + 1, both 1-based.
        EXPECT_EQ(transect.profile[size_t(i)], pattern(point.y - 111, point.x - 272)) << "point " << i + 1;
        // The screen shows the value modulo 16 here, so this ties each point to the pixel that was
        // seen, while the check above shows that the profile holds the full byte.
        EXPECT_EQ(transect.profile[size_t(i)] % 16, shown[size_t(i)]) << "point " << i + 1;
    }
}

TEST(Transect, SpaceAndEscOnTheLineLeaveThePictureAsItWas) {
    struct Case {
        const char* key;
        view::SelectionOutcome outcome;
    };
    for (const Case& c :
         {Case{"Space", view::SelectionOutcome::CONTINUE}, Case{"Esc", view::SelectionOutcome::ABANDONED}}) {
        TransectPc t;
        const auto before = view_test::snapshot(1, 0, 1, 639, 350);
        t.pc.press(c.key);
        int16_t count = 0;
        // Starts as ACCEPTED, which neither key gives, so the outcome must have been set by the
        // step.
        view::SelectionOutcome outcome = view::SelectionOutcome::ACCEPTED;
        EXPECT_EQ(t.step({280, 120}, {360, 200}, count, outcome), view_test::RETURNED) << c.key;
        EXPECT_EQ(outcome, c.outcome) << c.key;
        EXPECT_EQ(count, 0) << c.key;
        EXPECT_EQ(view_test::snapshot(1, 0, 1, 639, 350), before) << c.key;
        EXPECT_EQ(t.pc.machine.video.display_page(), 1) << c.key;
    }
}

// A horizontal transect of 100 points along line 21 (row 131) from pixel 1.
TEST(Transect, TheGraphOfAHundredPointsRunsOverColumns65To163WithItsAxes) {
    TransectPc t;
    t.pc.press("Enter");
    int16_t count = 0;
    view::SelectionOutcome outcome = view::SelectionOutcome::ACCEPTED;
    // Column 372 is one past the image, which ends at 371. The second marker is not sampled, so
    // the 100 points are columns 272 to 371.
    EXPECT_EQ(t.step({272, 131}, {372, 131}, count, outcome), view_test::ENDED_WAITING);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(t.pc.machine.video.display_page(), 0);

    // Point k (value pattern(20, k - 1)) is the start of segment k on column 64 + k.
    for (int k = 1; k <= 99; ++k) {
        // A value v is drawn on row 299 - v, from row 299 for 0 up to row 44 for 255. The first
        // profile has colour 8 + 1 = 9.
        EXPECT_EQ(colour_at(0, 64 + k, 299 - pattern(20, k - 1)), 9) << "point " << k;
        EXPECT_EQ(colour_at(0, 64 + k, 300), 10) << "axis under point " << k;
    }
    // The last segment may reach column 164 on its way up or down, but its end,
    // the last point, is never drawn, and the axis stops at 163.
    EXPECT_EQ(colour_at(0, 164, 299 - pattern(20, 99)), 0);
    EXPECT_EQ(colour_at(0, 164, 300), 0);
    for (int row = 1; row <= 350; ++row) EXPECT_EQ(colour_at(0, 165, row), 0) << "column 165, row " << row;
    EXPECT_EQ(colour_at(0, 64, 300), 0);
    for (int row = 44; row <= 300; ++row) EXPECT_EQ(colour_at(0, 63, row), 10) << "value axis row " << row;
    EXPECT_EQ(colour_at(0, 63, 43), 0);
    // The ticks stand 64 rows apart, from 300 for the value 0 up to 300 - 4 x 64 = 44 for the top.
    for (int row : {44, 108, 172, 236, 300}) {
        EXPECT_EQ(colour_at(0, 61, row), 10) << "tick " << row;
        EXPECT_EQ(colour_at(0, 62, row), 10) << "tick " << row;
        EXPECT_EQ(colour_at(0, 60, row), 0) << "tick " << row;
    }
    EXPECT_EQ(colour_at(0, 61, 45), 0);
    const std::pair<int, const char*> labels[] = {{2, "255"}, {7, "192"}, {11, "128"}, {16, " 64"}, {21, "  0"}};
    for (const auto& [row, label] : labels) {
        EXPECT_EQ(t.text(0, row, 4, 3), label) << "row " << row;
        EXPECT_EQ(t.pc.attr(row, 4, 0), 15) << "row " << row;
    }
    // The graph's own palette.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(t.pc.machine.video.palette_register(k), ui::STANDARD_TEXT_PALETTE.registers[size_t(k)]);
}

TEST(Transect, SegmentsJoinPointsThatAreFarApart) {
    test_support::TestPc test_pc;
    ui::set_video_mode(ui::MODE_EGA);
    Transect transect;
    transect.n = 3;
    transect.profile[0] = 0;
    transect.profile[1] = 10;
    transect.profile[2] = 10;
    // Counts as the second profile, so the segments come out in colour 8 + 2 = 10.
    int16_t count = 2;
    const image::ImageStore store;
    const image::ImageSession session;
    const image::DisplaySettings display;
    test_pc.press("Esc");
    bool left_with_esc = false;
    test_support::run_until_end([&] {
        left_with_esc = view::plot_transect({store, session, display}, transect, count);
    });
    EXPECT_TRUE(left_with_esc);
    // From (65, 299) to (66, 289): ten steps of a tenth across, summed in single
    // precision, so the sixth point is at 65.49999 and still on column 65.
    for (int j = 0; j < 10; ++j) {
        const int x = j < 6 ? 65 : 66;
        EXPECT_EQ(colour_at(0, x, 299 - j), 10) << "step " << j;
    }
    EXPECT_EQ(colour_at(0, 66, 289), 10);  // the start of the flat segment
    EXPECT_EQ(colour_at(0, 67, 289), 0);   // the last point is never drawn
}

TEST(Transect, TheEighthProfileFoldsBackToTheFirstColourWithoutClearing) {
    struct Case {
        int16_t count;
        uint8_t colour;
        int16_t after;
    };
    // The colour is 8 + count, which reaches 15 at 7; at 8 the count is set back to 1 and the
    // colour to 9.
    for (const Case& c : {Case{1, 9, 1}, Case{7, 15, 7}, Case{8, 9, 1}}) {
        test_support::TestPc test_pc;
        ui::set_video_mode(ui::MODE_EGA);
        Transect transect;
        // Two points of value 0 make the shortest graph with a pixel in it: the start of one
        // segment at (65, 299).
        transect.n = 2;
        transect.profile = {};
        int16_t count = c.count;
        const image::ImageStore store;
        const image::ImageSession session;
        const image::DisplaySettings display;
        // No key is queued, so the plot ends waiting; count must have been folded back before that
        // wait.
        test_support::run_until_end([&] { view::plot_transect({store, session, display}, transect, count); });
        EXPECT_EQ(colour_at(0, 65, 299), c.colour) << c.count;
        EXPECT_EQ(count, c.after) << c.count;
    }
}

TEST(Transect, OnlyTheFirstEnterOfACommandClearsTheGraph) {
    TransectPc t;
    // A patch far to the right of the graph, whose 28 points stay left of column 93, so the
    // segments cannot overwrite it and its loss shows that the page was cleared.
    view_test::paint(0, 400, 100, 410, 110, 5);
    int16_t count = 0;
    view::SelectionOutcome outcome = view::SelectionOutcome::ACCEPTED;
    t.pc.press("Enter");
    t.pc.press("Space");  // back to the markers, page 1 shown again
    EXPECT_EQ(t.step({272, 131}, {300, 131}, count, outcome), view_test::RETURNED);
    EXPECT_EQ(outcome, view::SelectionOutcome::CONTINUE);
    EXPECT_EQ(t.pc.machine.video.display_page(), 1);
    EXPECT_EQ(colour_at(0, 405, 105), 0);
    view_test::paint(0, 400, 100, 410, 110, 5);
    t.pc.press("Enter");
    t.pc.press("Esc");  // the graph ends the command
    // The same count goes in again, now 1, so this graph is laid over the first: the patch and the
    // colour 9 profile stay, and the new profile gets 10.
    EXPECT_EQ(t.step({272, 141}, {300, 141}, count, outcome), view_test::RETURNED);
    EXPECT_EQ(outcome, view::SelectionOutcome::DONE);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(colour_at(0, 405, 105), 5);
    EXPECT_EQ(colour_at(0, 65, 299 - pattern(20, 0)), 9);
    EXPECT_EQ(colour_at(0, 65, 299 - pattern(30, 0)), 10);
    EXPECT_EQ(t.pc.machine.video.display_page(), 0);
}

TEST(Transect, MarkersOnOnePixelGiveTheAxesAlone) {
    TransectPc t;
    t.pc.press("Enter");
    int16_t count = 0;
    view::SelectionOutcome outcome = view::SelectionOutcome::ACCEPTED;
    const auto before = view_test::snapshot(1, 0, 1, 639, 350);
    // With n = 0 Enter still leads to the graph, which has its value axis but no segment, and the
    // axis under the points has no length.
    EXPECT_EQ(t.step({300, 150}, {300, 150}, count, outcome), view_test::ENDED_WAITING);
    EXPECT_EQ(view_test::snapshot(1, 0, 1, 639, 350), before);
    for (int x = 64; x < 640; ++x)
        for (int row = 1; row <= 299; ++row) ASSERT_EQ(colour_at(0, x, row), 0) << x << "," << row;
    EXPECT_EQ(colour_at(0, 63, 44), 10);
    EXPECT_EQ(colour_at(0, 65, 300), 0);
}

}  // namespace
