/*
 * Checks how a marker is drawn, moved and removed on a graphics page by comparing blocks of pixels
 * before and after. Placing a marker paints its arms in a colour that contrasts with the picture
 * and records the place in drawn; removing it has to give the picture back exactly. For a move the
 * caller changes position first and then calls the move routine, which either accepts the new
 * place or rings the bell and sets position back.
 */
#include "view/marker.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "ui/screen.h"
#include "view_fixture.h"

namespace {

using view::Marker;
using view::MarkerDirection;
using view::MarkerShape;
using view_test::colour_at;

// Column 120 is a multiple of 8, so the arm pixels left of the centre lie in another video byte
// than the centre and those to its right.
constexpr int X = 120;
constexpr int Y = 120;

struct ShapeCase {
    const char* name;
    MarkerShape shape;
    MarkerDirection direction;
    int first;  // arm offsets first ... last along +x and +y
    int last;
};

constexpr ShapeCase SHAPES[] = {
    {"cross", MarkerShape::CROSS, MarkerDirection::FORWARD, -5, 5},
    {"cross_mirrored", MarkerShape::CROSS, MarkerDirection::MIRRORED, -5, 5},
    {"corner", MarkerShape::CORNER, MarkerDirection::FORWARD, 0, 5},
    {"corner_mirrored", MarkerShape::CORNER, MarkerDirection::MIRRORED, -5, 0},
};

struct BackgroundCase {
    uint8_t colour;
    uint8_t arms;
    // The arms meet here, so the contrast rule is applied twice: 3 becomes 14 and then 0, while 15
    // becomes 0 and then 14.
    uint8_t centre;
};

// Dark pixels take the marker's 14, the white and yellow ones go black; the
// centre, marked twice, ends the other way round.
constexpr BackgroundCase BACKGROUNDS[] = {{0, 14, 0}, {3, 14, 0}, {13, 14, 0}, {14, 0, 14}, {15, 0, 14}};

std::set<std::pair<int, int>> arm_pixels(const ShapeCase& shape) {
    // A set keeps the centre once although both arms add it, which leaves 21 pixels for a cross
    // and 11 for a corner.
    std::set<std::pair<int, int>> pixels;
    for (int i = shape.first; i <= shape.last; ++i) {
        pixels.insert({X + i, Y});
        pixels.insert({X, Y + i});
    }
    return pixels;
}

Marker marker_of(const ShapeCase& shape) {
    Marker marker;
    marker.shape = shape.shape;
    marker.direction = shape.direction;
    marker.page = 1;
    marker.position = {X, Y};
    return marker;
}

TEST(Marker, DrawsItsArmsWithTheContrastRuleAndRemovalLeavesEveryPixelAsItWas) {
    test_support::TestPc test_pc;
    const image::RowOffsets row_offsets = image::initial_row_offsets();
    ui::set_video_mode(ui::MODE_EGA);
    for (const ShapeCase& shape : SHAPES) {
        const auto arms = arm_pixels(shape);
        for (const BackgroundCase& background : BACKGROUNDS) {
            // The block reaches 8 pixels from the centre and the arms reach 5, so a border of 3
            // shows stray drawing. It is painted anew for every case.
            view_test::paint(1, X - 8, Y - 8, X + 8, Y + 8, background.colour);
            Marker marker = marker_of(shape);
            view::place_marker(marker, row_offsets);
            EXPECT_EQ(marker.drawn, marker.position);
            for (int y = Y - 8; y <= Y + 8; ++y) {
                for (int x = X - 8; x <= X + 8; ++x) {
                    uint8_t want = background.colour;
                    // The centre is in the arm set too, so it has to be tested first.
                    if (x == X && y == Y) {
                        want = background.centre;
                    } else if (arms.contains({x, y})) {
                        want = background.arms;
                    }
                    ASSERT_EQ(colour_at(1, x, y), want)
                        << shape.name << " on " << int(background.colour) << " at " << x << "," << y;
                }
            }
            view::remove_marker(marker, row_offsets);
            for (uint8_t c : view_test::snapshot(1, X - 8, Y - 8, X + 8, Y + 8))
                ASSERT_EQ(c, background.colour) << shape.name << " on " << int(background.colour);
        }
    }
}

TEST(Marker, RemovalRestoresAMixedPictureOnEitherPage) {
    test_support::TestPc test_pc;
    const image::RowOffsets row_offsets = image::initial_row_offsets();
    ui::set_video_mode(ui::MODE_EGA);
    for (int page : {0, 1}) {
        // Colours step by 3 along a row and by 5 down a column, modulo 16, so neighbours differ
        // and a pixel restored one place off is noticed.
        for (int y = Y - 8; y <= Y + 8; ++y)
            for (int x = X - 8; x <= X + 8; ++x)
                ui::set_pixel(page, x, row_offsets[static_cast<size_t>(y)], static_cast<uint8_t>((x * 3 + y * 5) & 15));
        const auto before = view_test::snapshot(page, X - 8, Y - 8, X + 8, Y + 8);
        const auto other_before = view_test::snapshot(1 - page, X - 8, Y - 8, X + 8, Y + 8);
        for (const ShapeCase& shape : SHAPES) {
            Marker marker = marker_of(shape);
            marker.page = static_cast<int16_t>(page);
            view::place_marker(marker, row_offsets);
            // Without this check a routine that draws nothing would pass the comparison after
            // removal.
            EXPECT_NE(view_test::snapshot(page, X - 8, Y - 8, X + 8, Y + 8), before) << shape.name;
            view::remove_marker(marker, row_offsets);
            EXPECT_EQ(view_test::snapshot(page, X - 8, Y - 8, X + 8, Y + 8), before) << shape.name << " page " << page;
        }
        EXPECT_EQ(view_test::snapshot(1 - page, X - 8, Y - 8, X + 8, Y + 8), other_before) << "page " << page;
    }
}

// A marker left at the page's corner keeps the arm pixels that are on the page
// and puts them back; the others are not written.
TEST(Marker, AtThePageCornerKeepsToThePage) {
    test_support::TestPc test_pc;
    const image::RowOffsets row_offsets = image::initial_row_offsets();
    ui::set_video_mode(ui::MODE_EGA);
    view_test::paint(1, 0, 1, 8, 8, 3);
    Marker marker;
    // Rows count from 1, so this is the first pixel of the page; the arms that stay on it end at
    // 5,1 and 0,6.
    marker.position = {0, 1};
    view::place_marker(marker, row_offsets);
    EXPECT_EQ(colour_at(1, 5, 1), 14);
    EXPECT_EQ(colour_at(1, 0, 6), 14);
    EXPECT_EQ(colour_at(1, 0, 1), 0);
    view::remove_marker(marker, row_offsets);
    for (uint8_t c : view_test::snapshot(1, 0, 1, 8, 8)) EXPECT_EQ(c, 3);
}

struct MoveCase {
    const char* name;
    int x;
    int y;
    int dx;
    int dy;
    bool taken;
};

// Window columns 100-149 and rows 51-90.
constexpr image::ViewRecord WINDOW{11, 50, 21, 70, 100, 50, 80, 39};

// A step that would leave the window is refused whole and not shortened to the edge: 119 - 20 = 99
// lies outside, while 120 - 20 = 100 is still the first column. On the right 130 + 20 = 150 is out
// and 129 + 20 = 149 is in; the rows are tested the same way.
constexpr MoveCase MOVES[] = {
    {"left_at_edge", 100, 70, -1, 0, false},
    {"left_20_short", 119, 70, -20, 0, false},
    {"left_20_to_edge", 120, 70, -20, 0, true},
    {"right_at_edge", 149, 70, 1, 0, false},
    {"right_20_short", 130, 70, 20, 0, false},
    {"right_20_to_edge", 129, 70, 20, 0, true},
    {"up_at_edge", 120, 51, 0, -1, false},
    {"up_20_short", 120, 70, 0, -20, false},
    {"up_20_to_edge", 120, 71, 0, -20, true},
    {"down_at_edge", 120, 90, 0, 1, false},
    {"down_20_short", 120, 71, 0, 20, false},
    {"down_20_to_edge", 120, 70, 0, 20, true},
    {"inside", 120, 70, 1, 0, true},
};

TEST(Marker, MovesOnlyInsideTheWindowAndRingsTheBellOtherwise) {
    for (const MoveCase& move : MOVES) {
        // A new machine for each case starts the bell count at 0, so the count below belongs to
        // this move alone.
        test_support::TestPc test_pc;
        const image::RowOffsets row_offsets = image::initial_row_offsets();
        ui::set_video_mode(ui::MODE_EGA);
        view_test::paint(1, 90, 40, 160, 100, 3);
        Marker marker;
        marker.position = {static_cast<int16_t>(move.x), static_cast<int16_t>(move.y)};
        view::place_marker(marker, row_offsets);
        const auto drawn_before = view_test::snapshot(1, 90, 40, 160, 100);
        // drawn still holds the old place at this point, so a refused move has a position to go
        // back to.
        marker.position.x = static_cast<int16_t>(marker.position.x + move.dx);
        marker.position.y = static_cast<int16_t>(marker.position.y + move.dy);

        EXPECT_EQ(view::move_marker(marker, WINDOW, row_offsets), move.taken) << move.name;

        const view::ScreenPoint want =
            move.taken
                ? view::ScreenPoint{static_cast<int16_t>(move.x + move.dx), static_cast<int16_t>(move.y + move.dy)}
                : view::ScreenPoint{static_cast<int16_t>(move.x), static_cast<int16_t>(move.y)};
        EXPECT_EQ(marker.position, want) << move.name;
        EXPECT_EQ(marker.drawn, want) << move.name;
        EXPECT_EQ(test_pc.machine.bells(), move.taken ? 0u : 1u) << move.name;
        EXPECT_EQ(colour_at(1, want.x + 3, want.y), 14) << move.name;
        if (!move.taken) {
            EXPECT_EQ(view_test::snapshot(1, 90, 40, 160, 100), drawn_before) << move.name;
        }
    }
}

// x is tested first: with both coordinates outside only x goes back.
TEST(Marker, CheckTestsXBeforeYAndSetsBackOnlyTheFailingCoordinate) {
    struct Case {
        int x;
        int y;
        int want_x;
        int want_y;
    };
    // The last argument, 120,70, is the place to fall back to. With 99,91 x becomes 120 but y
    // stays 91, so after a false result the position can still be outside the window.
    for (const Case& c :
         {Case{99, 91, 120, 91}, Case{150, 50, 120, 50}, Case{120, 50, 120, 70}, Case{120, 91, 120, 70}}) {
        view::ScreenPoint position{static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)};
        EXPECT_FALSE(view::check_marker_position(WINDOW, position, {120, 70})) << c.x << "," << c.y;
        EXPECT_EQ(position.x, c.want_x) << c.x << "," << c.y;
        EXPECT_EQ(position.y, c.want_y) << c.x << "," << c.y;
    }
    // 149,90 is the last column and the last row of the window, and both still count as inside.
    view::ScreenPoint inside{149, 90};
    EXPECT_TRUE(view::check_marker_position(WINDOW, inside, {120, 70}));
    EXPECT_EQ(inside, (view::ScreenPoint{149, 90}));
}

}  // namespace
