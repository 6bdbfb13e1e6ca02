// The linear stretch, equalisation and mask-range screens, driven by keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contrast/histogram_count.h"
#include "contrast/histogram_plot.h"
#include "contrast/linear_stretch.h"
#include "contrast_test_support.h"
#include "ui/dialog.h"

namespace {

using contrast::HistogramMode;
using contrast_test::pixel;
using contrast_test::RETURNED;

// A test image whose value follows from its position, so a displayed pixel can be predicted:
// scene(10, 20) is 100 + 30 = 130, and scene(63, 127) is 824 % 256 = 56. Along a line the values
// step by 5, and with the shift of 3 per line all 256 values occur in a 64 x 128 image.
uint8_t scene(int l, int p) {
    return static_cast<uint8_t>((p * 5 + l * 3) % 256);
}

// The digits come as a plain array of three characters without a terminating zero, so the length
// has to be passed along.
std::string number_text(int value) {
    const std::array<char, 3> digits = ui::format_3(value);
    return std::string(digits.data(), digits.size());
}

// Works from the histogram that the screen left in the shared state, so call it after run_command;
// the expected sums then rest on the same counts as the readouts.
contrast::ValuePercentages percentages_of(const image::SharedState& s) {
    contrast::ValuePercentages percentages{};
    contrast::compute_percentages(s.histogram_cache.histogram, contrast::view_pixel_count(s.image.view), percentages);
    return percentages;
}

// Loads a 64-line, 128-pixel scene before each test. A test queues its keys first and then runs
// the command, which takes them from the queue; a result of RETURNED means the screen ended by
// itself, and 3 that it was still waiting for a key.
class StretchScreens : public testing::Test {
protected:
    StretchScreens() { contrast_test::load_image(store, s, 64, 128, scene); }

    void press(const std::string& key, int times = 1) {
        for (int i = 0; i < times; ++i) test_pc.press(key);
    }
    // Where the image shows value-of pixel (line, pixel) on page 1.
    uint8_t shown(int line, int pixel_index) const {
        return contrast_test::pixel(s.image.view.window_column + pixel_index, s.image.view.window_row + line, 1);
    }

    test_support::TestPc test_pc{pc::AdapterKind::EGA};
    image::SharedState s;
    image::ImageStore store;
    contrast::HistogramRecord record;
};

// The arrows move the left limit until Caps switches them to the right one: 0 goes up to 3, then
// 255 down to 253. The stored limits are one higher than the values on the screen, hence 4 and 254
// below.
TEST_F(StretchScreens, LinearStretchShowsTheLimitsAndTheirSums) {
    press("Right", 3);
    test_pc.toggle_caps();
    press("Left", 2);
    // The keys run out in the key loop: the screen is left as it stands.
    ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::LINEAR_STRETCH), 3);

    const contrast::ValuePercentages pct = percentages_of(s);
    const std::string row = test_pc.row_text(23, 0);
    EXPECT_EQ(row.substr(4, 10), "Left =   3");
    // The sum takes in the limit itself but not entry 0, although the bar of value 0 is coloured;
    // on the right, entry 255 is left out in the same way. 0xE4 is the sigma of code page 437.
    EXPECT_EQ(row.substr(18, 19), "\xE4 Left / \xE4 f = " + number_text(pct[1] + pct[2] + pct[3]) + "%");
    EXPECT_EQ(row.substr(42, 11), "Right = 253");
    EXPECT_EQ(row.substr(57, 20), "\xE4 Right / \xE4 f = " + number_text(pct[254] + pct[253]) + "%");
    EXPECT_EQ(s.histogram_cache.left_limit, 4);
    EXPECT_EQ(s.histogram_cache.right_limit, 254);
    // One pixel per bar, in row 299, tells the colour: 9 up to the left limit, 12 from the right
    // limit upwards, 2 between them.
    for (int v : {0, 1, 2, 3}) EXPECT_EQ(pixel(contrast::bar_column(v), 299), 9) << v;
    for (int v : {253, 254, 255}) EXPECT_EQ(pixel(contrast::bar_column(v), 299), 12) << v;
    EXPECT_EQ(pixel(contrast::bar_column(4), 299), 2);
}

// The right limit goes from 255 to 250 and is stored as 251. Answering n declines the overlay, and
// after Enter the command returns once the image has been dismissed, with no Esc needed.
TEST_F(StretchScreens, EnterWithoutOverlayWritesTheStretchAndShowsTheImage) {
    press("Right", 3);
    test_pc.toggle_caps();
    press("Left", 5);
    test_pc.toggle_caps();
    press("Enter");
    test_pc.type("n");
    press("Space");  // for the image display
    ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::LINEAR_STRETCH), RETURNED);

    image::Lut expected = image::initial_lut();
    contrast::build_linear_stretch(false, 4, 251, expected);
    EXPECT_EQ(s.display.LUT, expected);
    EXPECT_EQ(s.histogram_cache.left_limit, 4);
    EXPECT_EQ(s.histogram_cache.right_limit, 251);
    EXPECT_EQ(pc::machine().video.display_page(), 1);
    // The display shows the table entry of the pixel's value, here entry 130; the next check, on
    // the last pixel of the image, uses entry 56.
    EXPECT_EQ(shown(10, 20), expected[scene(10, 20)]);
    EXPECT_EQ(shown(63, 127), expected[scene(63, 127)]);
}

// Unlike Enter, Space comes back to the plot after the image, so a second round and a final Esc
// are needed. Both y and Y accept the overlay. The second stretch works on the table the first one
// left and must give the same result.
TEST_F(StretchScreens, SpaceWithOverlayKeepsTheOuterEntriesAndStaysOnTheScreen) {
    press("Right", 10);
    press("Space");
    test_pc.type("y");
    press("Space");  // the image display
    press("Space");
    test_pc.type("Y");
    press("Space");
    press("Esc");
    ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::LINEAR_STRETCH), RETURNED);

    image::Lut expected = image::initial_lut();
    contrast::build_linear_stretch(true, 11, 256, expected);
    EXPECT_EQ(s.display.LUT, expected);
    // Left = 10 is stored as 11, so entries 0 to 10 lie outside the stretch and keep their
    // starting value v / 16, which is 0 for all of them.
    for (int v = 0; v <= 10; ++v) EXPECT_EQ(s.display.LUT[static_cast<size_t>(v)], v / 16) << v;
    EXPECT_EQ(s.display.LUT[255], 15);
    // Back on the plot with the readouts drawn again.
    EXPECT_EQ(pc::machine().video.display_page(), 0);
    EXPECT_EQ(test_pc.row_text(23, 0).substr(4, 10), "Left =  10");
}

// Neither x nor 5 answers the question, so it stays open until Esc, n or y. The limits were not
// moved, which gives 1 and 256 for the expected stretch.
TEST_F(StretchScreens, TheOverlayQuestionRepeatsAndEscGoesBackToTheLimits) {
    press("Enter");
    test_pc.type("x");
    press("Esc");
    // After Esc the readouts are back; Enter asks again.
    press("Enter");
    test_pc.type("5");
    test_pc.type("N");
    press("Space");
    ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::LINEAR_STRETCH), RETURNED);
    image::Lut expected = image::initial_lut();
    contrast::build_linear_stretch(false, 1, 256, expected);
    EXPECT_EQ(s.display.LUT, expected);

    // Esc in the question and then on the screen: nothing changes.
    s.display.LUT = image::initial_lut();
    press("Enter");
    press("Esc");
    // No keys are left: the screen is showing, with its readouts back.
    ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::LINEAR_STRETCH), 3);
    EXPECT_EQ(s.display.LUT, image::initial_lut());
    EXPECT_EQ(test_pc.row_text(23, 0).substr(4, 10), "Left =   0");
    EXPECT_EQ(test_pc.row_text(23, 0).substr(42, 11), "Right = 255");
}

// This fixture opens no help file, and a single Esc follows the H: the command has to return on
// that one key, with bars and readouts drawn for the limits chosen before.
TEST_F(StretchScreens, HelpRedrawsTheBarsInTheLimitColours) {
    press("Right", 2);
    test_pc.toggle_caps();
    press("Left", 3);
    test_pc.toggle_caps();
    test_pc.type("H");
    press("Esc");
    ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::LINEAR_STRETCH), RETURNED);
    // L = 3, R = 253: indices 1-3 and 253-256 in the limit colours.
    for (int v : {0, 1, 2}) EXPECT_EQ(pixel(contrast::bar_column(v), 299), 9) << v;
    // ASSERT ends the test at the first wrong bar, where EXPECT could print up to 249 messages.
    for (int v = 3; v <= 251; ++v) ASSERT_EQ(pixel(contrast::bar_column(v), 299), 2) << v;
    for (int v : {252, 253, 254, 255}) EXPECT_EQ(pixel(contrast::bar_column(v), 299), 12) << v;
    EXPECT_EQ(test_pc.row_text(23, 0).substr(4, 10), "Left =   2");
    EXPECT_EQ(test_pc.row_text(23, 0).substr(42, 11), "Right = 252");
}

// Each of the 256 values occurs 16 times, so the sixteen groups of 16 values are equally full. The
// image replaces the one the fixture loaded.
TEST_F(StretchScreens, EqualisationOfAFlatHistogramGivesTheSixteenGroupColours) {
    contrast_test::load_image(store, s, 16, 256, [](int, int p) { return static_cast<uint8_t>(p); });
    // Limits that differ from the starting 1 and 256 show that equalisation neither uses the range
    // to reset them nor writes its own.
    s.histogram_cache.left_limit = 7;
    s.histogram_cache.right_limit = 9;
    press("Esc");  // for the image display
    ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::EQUALISATION), RETURNED);

    // Groups 8 and 9 share colour 8, so the last group ends at 14 and colour 15 is not used.
    const std::array<uint8_t, 16> group_colours{0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14};
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(s.display.LUT[static_cast<size_t>(v)], group_colours[static_cast<size_t>(v / 16)]) << v;
    EXPECT_EQ(s.histogram_cache.left_limit, 7);
    EXPECT_EQ(s.histogram_cache.right_limit, 9);
    EXPECT_EQ(pc::machine().video.display_page(), 1);
    // Pixel 200 has the value 200, which is in group 200 / 16 = 12, and that group has colour 11.
    EXPECT_EQ(shown(0, 200), 11);
}

// One run of the mask screen: the keys to press, then the ASCII code expected back in mode (13 for
// Enter, 27 for Esc) and the stored limits, one higher than those displayed.
struct MaskCase {
    std::string name;
    std::vector<std::string> keys;
    int16_t end_key;
    int16_t left;
    int16_t right;
};

TEST_F(StretchScreens, MaskRangeLeavesTheEndingKeyAndTheLimits) {
    const std::vector<MaskCase> cases = {
        {"enter after one step", {"Right", "Enter"}, 13, 2, 256},
        {"esc at once", {"Esc"}, 27, 1, 256},
        {"space is ignored", {"Space", "Right", "Right", "Space", "Enter"}, 13, 3, 256},
    };
    for (const MaskCase& c : cases) {
        image::SharedState state;
        contrast::HistogramRecord mask_record;
        contrast_test::load_image(store, state, 64, 128, scene);
        for (const std::string& key : c.keys) test_pc.press(key);
        int16_t mode = 0;
        // The bell count runs on from case to case on the shared machine, so it is compared with
        // its value just before the run.
        const uint32_t bells = pc::machine().bells();
        ASSERT_EQ(contrast_test::run_command(store, state, mask_record, HistogramMode::MASK_RANGE, mode), RETURNED)
            << c.name;
        EXPECT_EQ(mode, c.end_key) << c.name;
        EXPECT_EQ(state.histogram_cache.left_limit, c.left) << c.name;
        EXPECT_EQ(state.histogram_cache.right_limit, c.right) << c.name;
        EXPECT_EQ(pc::machine().bells(), bells) << c.name;
        // Choosing a mask range only sets the limits; the display table has to stay as it was.
        EXPECT_EQ(state.display.LUT, image::initial_lut()) << c.name;
    }
}

// Here the limit itself does not count as masked: with the range 0 to 1 only entry 0 is summed,
// and with 255 to 253 only entries 255 and 254. The bar at the left limit is still drawn in the
// limit colour.
TEST_F(StretchScreens, MaskRangeShowsTheBlankedShares) {
    press("Right");
    test_pc.toggle_caps();
    press("Left", 2);
    ASSERT_EQ(contrast_test::run_command(store, s, record, HistogramMode::MASK_RANGE), 3);
    const contrast::ValuePercentages pct = percentages_of(s);
    EXPECT_EQ(test_pc.row_text(23, 0).substr(12, 22), "Mask range = 0 to   1 ");
    EXPECT_EQ(test_pc.row_text(24, 0).substr(12, 22), "\xE4 Masked / \xE4 f =  " + number_text(pct[0]) + "%");
    EXPECT_EQ(test_pc.row_text(23, 0).substr(42, 23), "Mask range = 255 to 253");
    EXPECT_EQ(test_pc.row_text(24, 0).substr(60, 3), number_text(pct[255] + pct[254]));
    EXPECT_EQ(test_pc.attr(23, 12, 0), 9);
    EXPECT_EQ(test_pc.attr(23, 42, 0), 12);
    EXPECT_EQ(pixel(contrast::bar_column(0), 299), 9);
    EXPECT_EQ(pixel(contrast::bar_column(1), 299), 9);
    EXPECT_EQ(pixel(contrast::bar_column(254), 299), 12);
}

}  // namespace
