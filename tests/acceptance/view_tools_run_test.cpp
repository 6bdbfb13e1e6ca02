// Whole-program runs of the viewing tools on a 100 x 100 scene: the cursor, the
// transect graph, the zoom and the subimage, each from the main menu.
#include <gtest/gtest.h>

#include <string>

#include "golden.h"
#include "harness.h"
#include "image_files.h"

namespace acceptance {
namespace {

uint8_t scene_pixel(int line, int pixel) {
    return static_cast<uint8_t>(line * 3 + pixel * 5 + line * pixel);
}

std::string three(int value) {
    const std::string digits = std::to_string(value);
    return std::string(3 - digits.size(), ' ') + digits;
}

// The scene is drawn from column 272 and row 111; the default box runs from
// (305, 143) to (331, 169).
constexpr std::string_view LOAD_AND_DISPLAY =
    "<Space> <Enter> scene <Enter> <Enter>\n"
    "<Down> <Down> <Down> <Enter> <Space>\n";
constexpr std::string_view CURSOR = "<Down> <Down> <Down> <Right> <Enter>\n";
constexpr std::string_view TRANSECT = "<Down> <Down> <Down> <Down> <Down> <Down> <Right> <Enter>\n";
constexpr std::string_view SUBIMAGE = "<Down> <Down> <Down> <Down> <Down> <Down> <Enter> <Enter>\n";
constexpr std::string_view ZOOM = "<Down> <Down> <Down> <Down> <Down> <Down> <Enter> <Down> <Enter>\n";

class ViewToolsRun : public testing::Test {
protected:
    void SetUp() override {
        if (!run_.copy_help_file()) GTEST_SKIP() << "no help file was built";
        run_.write_file("SCENE.DAT", embedded_header_image(100, 100, scene_pixel, "a 100 x 100 test scene"));
    }
    void run(std::string_view script, RunResult& result) {
        run_.run(std::string(LOAD_AND_DISPLAY) + std::string(script), result);
        ASSERT_TRUE(result.problem.empty()) << result.problem;
        EXPECT_EQ(result.exit_status, 3);
    }
    std::vector<uint8_t> png() const { return run_.read_file("screen.png"); }

    HeadlessRun run_;
};

TEST_F(ViewToolsRun, TheCursorReadsThePixelUnderItsCross) {
    RunResult result;
    run(std::string(CURSOR) + "<Right> <Right> {caps} <Down> {caps}", result);
    const ScreenDump& d = result.dump;
    EXPECT_EQ(d.mode, 0x10);
    EXPECT_EQ(d.page, 1);
    // (307, 163): pixel 36 of line 53.
    EXPECT_EQ(dump_cells(d, 23, 12, 55), "│ X =  36 ││ Y =  53 ││ f(X,Y) = " + three(scene_pixel(52, 35)) +
                                             " │ │ COLOUR = " + three(scene_pixel(52, 35) / 16) + " │");
    EXPECT_EQ(d.bells, 0);
    EXPECT_TRUE(matches_golden_dump("cursor_100x100", result));
    EXPECT_TRUE(matches_golden_picture("cursor_100x100", png()));
}

TEST_F(ViewToolsRun, TheTransectPlotsTheProfileUnderItsLine) {
    RunResult result;
    run(std::string(TRANSECT) + "<Space> <Enter>", result);
    const ScreenDump& d = result.dump;
    EXPECT_EQ(d.mode, 0x10);
    EXPECT_EQ(d.page, 0);
    EXPECT_EQ(dump_cells(d, 2, 4, 3), "255");
    EXPECT_EQ(dump_cells(d, 21, 4, 3), "  0");
    // The line runs from (305, 143) down and right to (331, 169): point k is (304 + k, 142 + k).
    const Picture& picture = result.picture;
    const auto black = picture.at(100, 10);
    for (int k = 1; k <= 25; ++k) {
        const int value = scene_pixel(142 + k - 111, 304 + k - 272);
        EXPECT_NE(picture.at(64 + k, 299 - value - 1), black) << "point " << k;
    }
    EXPECT_TRUE(matches_golden_dump("transect_100x100", result));
    EXPECT_TRUE(matches_golden_picture("transect_100x100", png()));
}

// The 27 x 27 box: 4 bytes, so X = 8 and Y up to 11; the picture starts at
// byte (80 - 32) / 2 = 24 and row (310 - 297) / 2 = 6.
TEST_F(ViewToolsRun, TheZoomShowsTheBoxEnlargedWithItsCursor) {
    RunResult result;
    run(std::string(ZOOM) + "<Space> <Enter> <Enter> <Right> <Down>", result);
    const ScreenDump& d = result.dump;
    EXPECT_EQ(d.mode, 0x10);
    EXPECT_EQ(d.page, 0);
    EXPECT_EQ(dump_cells(d, 23, 12, 55), "│ X =  35 ││ Y =  34 ││ f(X,Y) = " + three(scene_pixel(33, 34)) +
                                             " │ │ COLOUR = " + three(scene_pixel(33, 34) / 16) + " │");
    const Picture& picture = result.picture;
    // Source pixel (line 33, pixel 33) fills columns 192-199 of rows 6-16.
    EXPECT_EQ(picture.at(192, 6 - 1), picture.at(199, 16 - 1));
    EXPECT_NE(picture.at(191, 6 - 1), picture.at(192, 6 - 1));
    EXPECT_TRUE(matches_golden_dump("zoom_100x100", result));
    EXPECT_TRUE(matches_golden_picture("zoom_100x100", png()));
}

TEST_F(ViewToolsRun, TheZoomBoxShowsItsLimits) {
    RunResult result;
    run(std::string(ZOOM), result);
    EXPECT_EQ(dump_cells(result.dump, 23, 10, 48), "│ X-Zoom up to  19 │        │ Y-Zoom up to  11 │");
}

// After Subimage only the box (columns 305-331, rows 143-169) is on the screen,
// also when the image is displayed again.
TEST_F(ViewToolsRun, TheSubimageIsAllTheDisplayShowsAfterwards) {
    RunResult result;
    run(std::string(SUBIMAGE) + "<Space> <Enter> <Space> <Down> <Down> <Down> <Enter>", result);
    const Picture& picture = result.picture;
    EXPECT_EQ(result.dump.page, 1);
    const auto black = picture.at(0, 0);
    for (int y = 100; y <= 220; ++y) {
        for (int x = 260; x <= 380; ++x) {
            const bool inside = x >= 305 && x <= 331 && y >= 143 && y <= 169;
            const bool shown = picture.at(x, y - 1) != black;
            // The scene's values below 16 are black too.
            const bool bright = inside && scene_pixel(y - 111, x - 272) >= 16;
            ASSERT_TRUE(inside || !shown) << x << "," << y;
            ASSERT_TRUE(!bright || shown) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace acceptance
