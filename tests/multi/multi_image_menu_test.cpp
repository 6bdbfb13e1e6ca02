// The whole command: its menu, the first image's load, the second file and each
// operation to its end, driven by keys.
#include "multi/multi_image_menu.h"

#include <gtest/gtest.h>

#include <cmath>

#include "multi_test_support.h"

namespace {

using multi_test::Bytes;

// Over 12 lines of 24 pixels this rises from 20 to 188 while second_pixel falls from 180 to 57.
// Both fit a byte, neither is 0, and their difference changes sign.
uint8_t first_pixel(int line, int pixel) {
    return static_cast<uint8_t>(20 + line * 9 + pixel * 3);
}
uint8_t second_pixel(int line, int pixel) {
    return static_cast<uint8_t>(180 - line * 7 - pixel * 2);
}

constexpr int LINES = 12;
constexpr int PIXELS = 24;

// Each test queues its keys first and then calls run(), which plays them to the command. Nothing
// is put in memory beforehand: the first image gets there through the command's own load from
// A.DAT.
class MultiImageMenu : public testing::Test {
protected:
    void SetUp() override {
        multi_test::write_file("A.DAT", multi_test::embedded_file(LINES, PIXELS, 0, first_image()));
        multi_test::write_file("B.DAT", multi_test::embedded_file(LINES, PIXELS, 0, second_image()));
    }
    static Bytes first_image() { return multi_test::image_lines(LINES, PIXELS, PIXELS, first_pixel); }
    static Bytes second_image() { return multi_test::image_lines(LINES, PIXELS, PIXELS, second_pixel); }
    void keys(std::initializer_list<std::string_view> names) {
        for (std::string_view k : names) pc.press(k);
    }
    // Chooses item (Down from item 1), loads A whole and gives B as the second file.
    void start(int item) {
        // The menu opens on item 1, so item n takes n - 1 presses. These keys are just queued;
        // nothing happens until run().
        for (int i = 1; i < item; ++i) pc.press("Down");
        pc.press("Enter");
        // The bare name serves both file formats: SetUp's A.DAT with its header inside, or A.DAT
        // beside an A.HDR where a test writes one.
        pc.type("a");
        pc.press("Enter");
        pc.type("b");
        pc.press("Enter");
    }
    // Runs the command; true when it returned (rather than waiting for more keys).
    bool run() {
        // Every run is a new call of the command over the same scene, so images and flags carry
        // over from an earlier run but the menu position does not.
        multi::MultiImageItems items = scene.items();
        const int end = test_support::run_until_end([&] { multi::multi_image_command(items, pc.machine.dos); });
        return end == test_support::RETURNED;
    }
    // Whether item's text is highlighted on the menu.
    uint8_t item_attr(int row, int column) const { return pc.attr(row, column, 0); }

    multi_test::ScratchDirectory directory;
    test_support::TestPc pc;
    multi_test::Scene scene;
};

TEST_F(MultiImageMenu, ShowsSixItemsWithTheFirstHighlightedAndWrapsBothWays) {
    keys({"Up"});
    EXPECT_FALSE(run());
    EXPECT_EQ(pc.row_text(2).substr(23, 32), " M U L T I - I M A G E  M E N U ");
    EXPECT_EQ(pc.row_text(7).substr(29, 20), "Radiometric masking.");
    EXPECT_EQ(pc.row_text(13).substr(30, 18), "Image  arithmetic.");
    EXPECT_EQ(pc.row_text(17).substr(36, 5), "NDVI.");
    EXPECT_EQ(item_attr(17, 36), 28) << "Up on item 1 highlights item 6";
    // 28 is the attribute of the highlighted item and 31 that of the others.
    EXPECT_EQ(item_attr(7, 29), 31);

    // Item n stands on row 5 + 2n. From item 1 two presses reach item 3 on row 11; had the second
    // call gone on from item 6, they would have ended on item 2, row 9.
    keys({"Down", "Down"});
    EXPECT_FALSE(run());
    EXPECT_EQ(item_attr(11, 33), 28) << "the command always starts on item 1";

    for (int i = 0; i < 6; ++i) pc.press("Down");
    pc.press("Esc");
    EXPECT_TRUE(run()) << "Esc leaves the command";
}

TEST_F(MultiImageMenu, MaskingWithTheFullRangeLeavesTheSecondImageMasked) {
    // The stretches' limits, as a linear stretch left them.
    scene.state.histogram_cache.left_limit = 21;
    // 21 and 201 would also show in the picture if the mask screen took them as its limits: the
    // first image's pixel (0, 0) is 20, just outside them, and would turn the result there to 0.
    scene.state.histogram_cache.right_limit = 201;
    start(1);
    keys({"Enter"});  // the mask-range screen, limits 0 and 255
    EXPECT_TRUE(run());
    EXPECT_EQ(scene.state.histogram_cache.left_limit, 21) << "the mask screen moves limits of its own";
    EXPECT_EQ(scene.state.histogram_cache.right_limit, 201);
    EXPECT_EQ(scene.image(), second_image());
    EXPECT_TRUE(scene.state.image.image_masked);
    // -1 is no line that a selection starts at, as lines count from 1, so a histogram counted
    // before the masking cannot pass as that of the new pixels.
    EXPECT_EQ(scene.state.histogram_cache.histogram_key.first_line, -1);
    EXPECT_EQ(pc.machine.bells(), 1u) << "the bell at the end";
}

TEST_F(MultiImageMenu, EscOnTheMaskScreenGoesBackToTheMenuWithTheMaskInMemory) {
    start(1);
    keys({"Esc"});
    EXPECT_FALSE(run());
    // The mask was loaded before its range was asked for, and the second image is not combined
    // with it until the range is accepted.
    EXPECT_EQ(scene.image(), first_image());
    EXPECT_FALSE(scene.state.image.image_masked);
    // Mode 3 is the 80-column colour text mode, in which the menu is drawn.
    EXPECT_EQ(pc.machine.video.mode(), 3);
    EXPECT_EQ(item_attr(7, 29), 28);
    EXPECT_EQ(pc.row_text(19).substr(17, 20), std::string(20, ' ')) << "the dialog window is gone";
}

TEST_F(MultiImageMenu, NdviRunsToItsEndAndClearsImageDisplayed) {
    start(6);
    // start() has merely queued keys, so the flag is set before the command begins and the command
    // has to clear it.
    scene.state.image.image_displayed = true;
    EXPECT_TRUE(run());
    Bytes want;
    const Bytes a = first_image();
    const Bytes b = second_image();
    for (size_t i = 0; i < a.size(); ++i) {
        const int v = 256 * (a[i] - b[i]) / (a[i] + b[i]);
        want.push_back(static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v));
    }
    EXPECT_EQ(scene.image(), want);
    EXPECT_FALSE(scene.state.image.image_displayed);
    // The full figure is 100 * 11 / 12 = 91; the 34 characters compared end at its first digit.
    EXPECT_EQ(pc.row_text(18).substr(17, 34), "percentage of image processed:   9") << "11 of 12 lines";
}

TEST_F(MultiImageMenu, ArithmeticWithTheFormUnchangedGivesAPlus2BPlus3) {
    start(4);
    keys({"Enter"});
    EXPECT_TRUE(run());
    Bytes want;
    const Bytes a = first_image();
    const Bytes b = second_image();
    // The sums fall from 20 + 360 + 3 = 383 at the first pixel to 188 + 114 + 3 = 305 at the last,
    // so each expected byte is 255.
    for (size_t i = 0; i < a.size(); ++i) want.push_back(static_cast<uint8_t>(std::min(a[i] + 2 * b[i] + 3, 255)));
    EXPECT_EQ(scene.image(), want);
}

TEST_F(MultiImageMenu, EscInTheFormGoesBackToTheMenuWithTheFirstImage) {
    start(4);
    keys({"Esc"});
    EXPECT_FALSE(run());
    EXPECT_EQ(scene.image(), first_image());
    // Row 13 is item 4, the one chosen, not item 1 where a new call would start.
    EXPECT_EQ(item_attr(13, 30), 28) << "the item stays current";
}

TEST_F(MultiImageMenu, TheToggleLeavesTheSecondImageInMemory) {
    start(5);
    // Esc ends the toggle, and the command then returns without going back to its menu.
    keys({"Esc"});
    EXPECT_TRUE(run());
    EXPECT_EQ(scene.image(), second_image());
    EXPECT_EQ(pc.machine.bells(), 0u) << "no bell after the toggle";
}

// Esc leaves the box selection, then the menu; the image stays as loaded.
TEST_F(MultiImageMenu, RatioingLeftInItsBoxSelectionGoesBackToTheMenu) {
    start(2);
    keys({"Esc", "Esc"});
    EXPECT_TRUE(run());
    EXPECT_EQ(scene.image(), first_image());
    EXPECT_EQ(pc.machine.bells(), 0u);
}

// The box moved with the markers: A 10 pixels left, B 4 pixels up, then Space and Enter.
TEST_F(MultiImageMenu, RatioingWithAMovedBoxScalesByItsCornersAndSaysToWaitForTheBell) {
    start(2);
    // The scroll toggle decides which marker the arrows move: A before it, B after it. Ten presses
    // take A's column from 291 to 281, and four take B's row from 200 to 196, since rows count
    // downwards. The second toggle puts the state back.
    for (int i = 0; i < 10; ++i) pc.press("Left");
    pc.toggle_scroll();
    for (int i = 0; i < 4; ++i) pc.press("Up");
    pc.toggle_scroll();
    keys({"Space", "Enter"});
    EXPECT_TRUE(run());
    // Corners (281, 131) and (370, 196): slopes 156 / 91 and 91 / 180 through (190, 287).
    const float s1 = static_cast<float>(156.0 / 91.0);
    const float s2 = static_cast<float>(91.0 / 180.0);
    // The gain is about 210.97 and the offset about -106.65. The float and double steps matter,
    // because a result truncated to a byte can change by 1 if an intermediate value is rounded
    // differently.
    const float gain = static_cast<float>(255.0 / static_cast<double>(s1 - s2));
    const float offset = -(gain * s2);
    Bytes want;
    const Bytes a = first_image();
    const Bytes b = second_image();
    for (size_t i = 0; i < a.size(); ++i) {
        const double v = std::trunc(static_cast<double>(gain) * (static_cast<float>(a[i]) / b[i]) + offset);
        want.push_back(static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v));
    }
    EXPECT_EQ(scene.image(), want);
    EXPECT_EQ(scene.state.histogram_cache.histogram_key.first_line, -1);
    EXPECT_EQ(pc.machine.bells(), 1u);
    // The message is read from page 1, the page that also holds the scattergram.
    EXPECT_EQ(pc.row_text(23, 1).substr(22, 41), "Processing data please wait for bell.    ");
    EXPECT_EQ(pc.attr(23, 22, 1), 46);
}

// The ratio scattergram reads a separate-header file from its first record,
// whatever number its header starts with.
TEST_F(MultiImageMenu, TheRatioScattergramOfASeparateHeaderFileStartsAtItsFirstLine) {
    multi_test::write_file("A.HDR", multi_test::separate_header(1, LINES, PIXELS, 0));
    // This replaces SetUp's file, which has a header inside. With A.HDR beside it, the data file
    // must hold the lines alone.
    multi_test::write_file("A.DAT", first_image());
    multi_test::write_file("B.HDR", multi_test::separate_header(7, LINES, PIXELS, 0));
    multi_test::write_file("B.DAT", second_image());
    start(2);
    EXPECT_FALSE(run()) << "the box selection waits on the plot";
    const pc::VideoAdapter& video = pc.machine.video;
    int lit = 0;
    // Counting the whole 256 by 256 plot finds points lit where none belong, which checking just
    // the expected points would miss. Value 0 lies at column 192, row 286, and rows go up the
    // screen as the numerator grows.
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) lit += video.pixel(1, 192 + x, 286 - y) == 15 ? 1 : 0;
    }
    int pairs = 0;
    // Equal pairs light the same point, so each pair is counted once for the comparison with lit.
    // The first pixels, 180 across and 20 up, belong at column 372, row 266.
    std::array<std::array<bool, 256>, 256> seen{};
    for (int l = 0; l < LINES; ++l) {
        for (int p = 0; p < PIXELS; ++p) {
            // Numerator (the first image) up, denominator across.
            const int x = second_pixel(l, p);
            const int y = first_pixel(l, p);
            if (seen[static_cast<size_t>(x)][static_cast<size_t>(y)]) continue;
            seen[static_cast<size_t>(x)][static_cast<size_t>(y)] = true;
            ++pairs;
            EXPECT_EQ(video.pixel(1, 192 + x, 286 - y), 15) << "line " << l << " pixel " << p;
        }
    }
    EXPECT_EQ(lit, pairs);
}

TEST_F(MultiImageMenu, ASeparateHeaderEndingBeforeItsFirstLineEndsTheCommand) {
    multi_test::write_file("A.HDR", multi_test::separate_header(1, LINES, PIXELS, 0));
    multi_test::write_file("A.DAT", first_image());
    // An empty header file exists but has no first line to read, which is a different case from a
    // header that is not there.
    multi_test::write_file("B.HDR", {});
    start(6);
    EXPECT_TRUE(run()) << "back to the main loop, without a key";
    EXPECT_EQ(scene.image(), first_image()) << "no operation ran";
    EXPECT_EQ(pc.machine.bells(), 0u);
}

TEST_F(MultiImageMenu, TheScattergramShowsTheImageForItsBoxAndGoesBackOnEsc) {
    // The parities are flags that flip, so their values before the run are kept and the test asks
    // for a change, not for a fixed value.
    const bool load_parity = scene.state.image.load_parity;
    const bool screen_parity = scene.state.display.screen_parity;
    start(3);
    keys({"Esc", "Esc"});
    EXPECT_TRUE(run());
    EXPECT_EQ(scene.image(), first_image());
    EXPECT_TRUE(scene.state.image.image_displayed) << "the scattergram displayed the image for its box";
    // The load turned load_parity; the display of the new image turned screen_parity.
    EXPECT_NE(scene.state.image.load_parity, load_parity);
    EXPECT_NE(scene.state.display.screen_parity, screen_parity);
}

TEST_F(MultiImageMenu, OperationsThatDoNotDisplayLeaveScreenParityAlone) {
    const bool screen_parity = scene.state.display.screen_parity;
    // NDVI changes the pixels in memory without drawing them.
    start(6);
    EXPECT_TRUE(run());
    EXPECT_EQ(scene.state.display.screen_parity, screen_parity) << "the main loop resets the screen for the new image";
}

TEST_F(MultiImageMenu, AnUnopenableSecondImageReportsAndGoesBackToTheMenu) {
    // The separate format: B's header matches but its data file is missing.
    multi_test::write_file("A.HDR", multi_test::separate_header(1, LINES, PIXELS, 0));
    multi_test::write_file("B.HDR", multi_test::separate_header(1, LINES, PIXELS, 0));
    // SetUp wrote this file. Without it the header is still accepted, and the failure comes when
    // the data file is opened.
    std::filesystem::remove("B.DAT");
    multi_test::write_file("A.DAT", first_image());
    start(6);
    EXPECT_FALSE(run());
    EXPECT_EQ(pc.row_text(19).substr(17, 21), "open input file error");
    EXPECT_EQ(pc.machine.video.mode(), 3);
    pc.type("x");
    EXPECT_FALSE(run()) << "after any key the menu waits again";
    EXPECT_EQ(pc.row_text(17).substr(36, 5), "NDVI.");
    EXPECT_EQ(scene.image(), first_image()) << "the image in memory as it was";
}

TEST_F(MultiImageMenu, BackingOutOfTheDialogKeepsTheCurrentItem) {
    // A first image that is not there, answered n; then Esc at the second name.
    keys({"Down", "Enter"});
    pc.type("none");
    keys({"Enter"});
    pc.type("n");
    EXPECT_FALSE(run());
    EXPECT_EQ(item_attr(9, 30), 28);

    // The new call starts on item 1 again, so one Down chooses item 2 on row 9 as before.
    keys({"Down", "Enter"});
    pc.type("a");
    keys({"Enter", "Esc"});
    EXPECT_FALSE(run());
    EXPECT_EQ(scene.image(), first_image()) << "the first image stays loaded";
    EXPECT_EQ(item_attr(9, 30), 28);
    // Loading alone does not count as displaying the image.
    EXPECT_FALSE(scene.state.image.image_displayed);
}

}  // namespace
