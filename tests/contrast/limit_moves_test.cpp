/*
 * Drives the moving of the two histogram limits key by key, without the command around it. The
 * tests call move_limit with a screen description, the two limits and a LimitState, and the
 * function updates the limits and the state in place, redraws the bars and rewrites the readouts.
 * The limits count from 1, so limit n stands at value n - 1, and they may become adjacent but not
 * meet. The stretch and mask modes share the keys but differ in which percentages they sum and
 * where they write them.
 */
#include "contrast/limit_moves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contrast/histogram_plot.h"
#include "contrast_test_support.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace {

using contrast::HistogramMode;
using contrast_test::pixel;

constexpr int LEFT = ui::KEY_LEFT;
constexpr int RIGHT = ui::KEY_RIGHT;
// Caps Lock shifts the key code by a fixed amount, and that alone decides which limit moves: plain
// arrows move the left one, shifted arrows the right one.
constexpr int CAPS_LEFT = ui::KEY_LEFT + ui::CAPS_LOCK_ADD;
constexpr int CAPS_RIGHT = ui::KEY_RIGHT + ui::CAPS_LOCK_ADD;

// Holds what the command would otherwise prepare: a graphics mode, bar heights, percentages and
// row offsets. The test PC is a member, so it exists before the constructor body sets the video
// mode on it.
class LimitMoves : public testing::Test {
protected:
    LimitMoves() {
        ui::set_video_mode(ui::MODE_EGA);
        // Every bar is 10 pixels high, covering rows 289 to 298 above the base on row 299.
        heights.fill(10);
        // Distinct small percentages: 1 ... 5 in turn, so a wrong index shows.
        for (int v = 0; v < 256; ++v) percentages[static_cast<size_t>(v)] = static_cast<int16_t>(v % 5 + 1);
    }

    int pct(int v) const { return percentages[static_cast<size_t>(v)]; }

    test_support::TestPc test_pc{pc::AdapterKind::EGA};
    contrast::BarHeights heights{};
    contrast::ValuePercentages percentages{};
    const image::RowOffsets row_offsets = image::initial_row_offsets();
};

// The sums are the percentages gathered on each side since the start, and bells is the number of
// refused keys.
struct MoveCase {
    std::string name;
    HistogramMode mode;
    int16_t left;
    int16_t right;
    std::vector<int> keys;
    int16_t expected_left;
    int16_t expected_right;
    int left_sum;
    int right_sum;
    uint32_t bells;
};

// Stretch adds the percentage of the value a limit arrives at, so two steps up from 1 give pct(1)
// + pct(2) = 2 + 3 = 5. Mask adds that of the value left outside, so its first step gives pct(0) =
// 1. A step back takes off what the step out added, and a refused key changes neither limit nor
// sum.
TEST_F(LimitMoves, StepWithinTheirBoundsAndKeepTheirSums) {
    const auto S = HistogramMode::LINEAR_STRETCH;
    const auto M = HistogramMode::MASK_RANGE;
    const std::vector<MoveCase> cases = {
        {"stretch: left limit at its bound", S, 1, 256, {LEFT}, 1, 256, 0, 0, 1},
        {"stretch: left limit up twice", S, 1, 256, {RIGHT, RIGHT}, 3, 256, pct(1) + pct(2), 0, 0},
        {"stretch: up and back", S, 1, 256, {RIGHT, RIGHT, LEFT, LEFT}, 1, 256, 0, 0, 0},
        {"stretch: right limit at its bound", S, 1, 256, {CAPS_RIGHT}, 1, 256, 0, 0, 1},
        {"stretch: right limit down twice", S, 1, 256, {CAPS_LEFT, CAPS_LEFT}, 1, 254, 0, pct(254) + pct(253), 0},
        {"stretch: down and back", S, 1, 256, {CAPS_LEFT, CAPS_LEFT, CAPS_RIGHT}, 1, 255, 0, pct(254), 0},
        {"stretch: adjacent limits", S, 5, 6, {RIGHT, CAPS_LEFT}, 5, 6, 0, 0, 2},
        {"mask: left limit from the start", M, 1, 256, {RIGHT}, 2, 256, pct(0), 0, 0},
        {"mask: up twice and back", M, 1, 256, {RIGHT, RIGHT, LEFT}, 2, 256, pct(0), 0, 0},
        {"mask: right limit from the start", M, 1, 256, {CAPS_LEFT}, 1, 255, 0, pct(255), 0},
        {"mask: right limit down twice and back",
         M,
         1,
         256,
         {CAPS_LEFT, CAPS_LEFT, CAPS_RIGHT},
         1,
         255,
         0,
         pct(255),
         0},
        {"mask: both bounds", M, 1, 256, {LEFT, CAPS_RIGHT}, 1, 256, 0, 0, 2},
        {"mask: adjacent limits", M, 100, 101, {RIGHT, CAPS_LEFT}, 100, 101, 0, 0, 2},
    };
    for (const MoveCase& c : cases) {
        // The fixture's one test PC serves all cases, so bells are taken as a difference.
        const uint32_t bells_before = pc::machine().bells();
        int16_t left = c.left;
        int16_t right = c.right;
        contrast::LimitState limits{};
        // Each value takes two columns: limit 1 stands in column 65 and limit 256 in column 575.
        // The columns must match the limits at the start, and the checks below require them to
        // stay in step after every case.
        limits.left_column = static_cast<int16_t>(2 * left + 63);
        limits.right_column = static_cast<int16_t>(2 * right + 63);
        const contrast::LimitScreen screen{
            .mode = c.mode, .bar_heights = heights, .percentages = percentages, .row_offsets = row_offsets};
        for (int key : c.keys) contrast::move_limit(screen, key, left, right, limits);
        EXPECT_EQ(left, c.expected_left) << c.name;
        EXPECT_EQ(right, c.expected_right) << c.name;
        EXPECT_EQ(limits.left_sum, c.left_sum) << c.name;
        EXPECT_EQ(limits.right_sum, c.right_sum) << c.name;
        EXPECT_EQ(limits.left_column, 2 * left + 63) << c.name;
        EXPECT_EQ(limits.right_column, 2 * right + 63) << c.name;
        EXPECT_EQ(pc::machine().bells() - bells_before, c.bells) << c.name;
    }
}

// The 254 steps take the left limit from 1 to 255, next to the right limit at 256. The expected
// sum is 50 full rounds of 15 for values 1 to 250 plus 2 + 3 + 4 + 5, so 764. One more step would
// make the limits meet and gets the bell.
TEST_F(LimitMoves, TheWholeSweepSumsThePercentagesOfTheValuesPassed) {
    int16_t left = 1;
    int16_t right = 256;
    contrast::LimitState limits{};
    const contrast::LimitScreen screen{.mode = HistogramMode::LINEAR_STRETCH,
                                       .bar_heights = heights,
                                       .percentages = percentages,
                                       .row_offsets = row_offsets};
    for (int i = 0; i < 254; ++i) contrast::move_limit(screen, RIGHT, left, right, limits);
    EXPECT_EQ(left, 255);
    int expected = 0;
    for (int v = 1; v <= 254; ++v) expected += pct(v);
    EXPECT_EQ(limits.left_sum, expected);
    EXPECT_EQ(pc::machine().bells(), 0u);
    contrast::move_limit(screen, RIGHT, left, right, limits);
    EXPECT_EQ(pc::machine().bells(), 1u);
}

// Follows a single sequence of moves, with each check relying on the screen and sums left by the
// moves before it.
TEST_F(LimitMoves, RedrawTheBarsAndRewriteTheReadouts) {
    int16_t left = 1;
    int16_t right = 256;
    contrast::LimitState limits{};
    const contrast::LimitScreen stretch{.mode = HistogramMode::LINEAR_STRETCH,
                                        .bar_heights = heights,
                                        .percentages = percentages,
                                        .row_offsets = row_offsets};
    contrast::move_limit(stretch, RIGHT, left, right, limits);
    contrast::move_limit(stretch, RIGHT, left, right, limits);
    // After two steps the limit is 3, so value 2 carries the colour of the left limit, its base
    // pixel on the axis included.
    for (int row = 289; row <= 299; ++row) EXPECT_EQ(pixel(contrast::bar_column(2), row), 9) << row;
    // The readout shows the value, one less than the limit, and the percentage sum beside it.
    EXPECT_EQ(test_pc.row_text(23, 0).substr(11, 3), "  2");
    EXPECT_EQ(test_pc.row_text(23, 0).substr(33, 3), "  5");

    contrast::move_limit(stretch, LEFT, left, right, limits);
    // Stepping back must undo the colouring in two parts: the base returns to the axis colour 2
    // and the bar to 7.
    EXPECT_EQ(pixel(contrast::bar_column(2), 299), 2);
    for (int row = 289; row <= 298; ++row) EXPECT_EQ(pixel(contrast::bar_column(2), row), 7) << row;
    EXPECT_EQ(test_pc.row_text(23, 0).substr(11, 3), "  1");
    EXPECT_EQ(test_pc.row_text(23, 0).substr(33, 3), "  2");

    contrast::move_limit(stretch, CAPS_LEFT, left, right, limits);
    EXPECT_EQ(pixel(contrast::bar_column(254), 295), 12);
    EXPECT_EQ(test_pc.row_text(23, 0).substr(50, 3), "254");
    EXPECT_EQ(test_pc.row_text(23, 0).substr(73, 3), "  5");

    // The mask screen writes its readouts in its own colours on rows 23 and 24.
    left = 1;
    right = 256;
    // Clearing the state drops the sums of the stretch moves, which would otherwise be carried
    // into the mask readouts.
    limits = {};
    const contrast::LimitScreen mask{.mode = HistogramMode::MASK_RANGE,
                                     .bar_heights = heights,
                                     .percentages = percentages,
                                     .row_offsets = row_offsets};
    contrast::move_limit(mask, CAPS_LEFT, left, right, limits);
    EXPECT_EQ(test_pc.row_text(23, 0).substr(62, 3), "254");
    // In mask mode the sum is pct(255) = 1, though the value shown is 254: the limit has moved on
    // to 254 and left 255 outside.
    EXPECT_EQ(test_pc.row_text(24, 0).substr(60, 3), "  1");
    EXPECT_EQ(test_pc.attr(24, 60, 0), 12);
    contrast::move_limit(mask, RIGHT, left, right, limits);
    EXPECT_EQ(test_pc.row_text(23, 0).substr(30, 3), "  1");
    EXPECT_EQ(test_pc.row_text(24, 0).substr(30, 3), "  1");
    EXPECT_EQ(test_pc.attr(23, 30, 0), 9);
}

}  // namespace
