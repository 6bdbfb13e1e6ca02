// The scattergram's plot: which value pairs it marks, on which page, for which region.
#include "multi/scattergram.h"

#include <gtest/gtest.h>

#include "multi_test_support.h"

namespace {

using multi_test::Bytes;

// Every value 0 ... 255 once in 16 lines of 16 pixels.
uint8_t every_value(int line, int pixel) {
    return static_cast<uint8_t>(line * 16 + pixel);
}

// A test sets up two images with put_images, calls draw, and then reads the plot back from the
// machine's video pages. The first image lives in the scene, the second in a file that the plot
// has to read itself.
class Scattergram : public testing::Test {
protected:
    void put_images(const multi_test::PixelRule& first_rule, const multi_test::PixelRule& second_rule, int lines = 16,
                    int pixels = 16) {
        scene.put_image(lines, pixels, first_rule);
        multi_test::write_file(
            "B.DAT",
            multi_test::embedded_file(lines, pixels, 0, multi_test::image_lines(lines, pixels, pixels, second_rule)));
        // The line length must match the one the file was written with. Here it equals the pixel
        // count, so the lines carry no filler bytes.
        second = multi::SecondFile{"B.DAT", true, pixels, 1};
    }
    image::SelectionBox whole() const {
        const image::ViewRecord& v = scene.state.image.view;
        // Both corners belong to the region. Columns count from the origin itself but rows from
        // one below it, so 16 lines take rows origin + 1 to origin + 16, while 16 pixels take
        // columns origin to origin + 15.
        return {v.origin_column, static_cast<int16_t>(v.origin_row + 1),
                static_cast<int16_t>(v.origin_column + scene.state.image.dimensions.pixels - 1),
                static_cast<int16_t>(v.origin_row + scene.state.image.dimensions.lines)};
    }
    void draw(int page, const image::SelectionBox& region, multi::AxisAssignment axes) {
        multi::ScattergramItems items{.store = scene.store,
                                      .second_file = second,
                                      .image = scene.state.image,
                                      .display = scene.state.display,
                                      .first = first,
                                      .second = second_line};
        result = multi::draw_scattergram(pc.machine.dos, items, page, region, axes);
    }
    // The plotted value pairs (x, y) of a page.
    int points(int page) const {
        int n = 0;
        for (int y = 0; y < 256; ++y) {
            // Value 0 lies at column 192 and row 286, and y grows upwards, so the pair (37, 218)
            // is at column 229, row 68. Counting colour 15 leaves out the frame in colour 2. The
            // labels of page 1 are in 15 too and must stay outside this square, or they would be
            // counted.
            for (int x = 0; x < 256; ++x) n += pc.machine.video.pixel(page, 192 + x, 286 - y) == 15 ? 1 : 0;
        }
        return n;
    }
    bool point(int page, int x, int y) const { return pc.machine.video.pixel(page, 192 + x, 286 - y) == 15; }

    multi_test::ScratchDirectory directory;
    test_support::TestPc pc;
    multi_test::Scene scene;
    multi::SecondFile second;
    image::LineBuffer first{};
    image::LineBuffer second_line{};
    formats::FileResult result = formats::file_failure(formats::FileOutcome::READ_FAILED);
};

TEST_F(Scattergram, TwoEqualImagesGivePointsOnlyOnTheDiagonal) {
    put_images(every_value, every_value);
    draw(0, whole(), multi::AxisAssignment::FIRST_ACROSS);
    EXPECT_TRUE(result.done());
    EXPECT_EQ(pc.machine.video.display_page(), 0);
    for (int v = 0; v < 256; ++v) EXPECT_TRUE(point(0, v, v)) << "value " << v;
    EXPECT_EQ(points(0), 256) << "nothing off the diagonal";
    // The diagonal runs from (192, 286) to (447, 31).
    EXPECT_EQ(pc.machine.video.pixel(0, 192, 286), 15);
    // The raw coordinates pin the mapping that point() and points() share: 192 + 255 = 447 and 286
    // - 255 = 31.
    EXPECT_EQ(pc.machine.video.pixel(0, 447, 31), 15);
}

TEST_F(Scattergram, TheFrameAxesAndTicksAreInColour2) {
    put_images(every_value, every_value);
    draw(0, whole(), multi::AxisAssignment::FIRST_ACROSS);
    const pc::VideoAdapter& v = pc.machine.video;
    EXPECT_EQ(v.pixel(0, 300, 30), 2) << "top line";
    EXPECT_EQ(v.pixel(0, 191, 100), 2) << "left axis";
    // Column 447 is also where value 255 is plotted. Row 100 stands for 186, which is paired with
    // 186 alone in these images, so no point covers the line here.
    EXPECT_EQ(v.pixel(0, 447, 100), 2) << "right line";
    EXPECT_EQ(v.pixel(0, 189, 94), 2) << "tick of 64 on the left";
    EXPECT_EQ(v.pixel(0, 255, 289), 2) << "tick of 64 below the x axis";
    EXPECT_EQ(v.pixel(0, 255, 28), 2) << "tick of 64 above the top line";
    EXPECT_EQ(v.pixel(0, 188, 94), 0);
}

TEST_F(Scattergram, TheLabelsStandAlongBothAxesIn3OnPage0AndIn15OnPage1) {
    put_images(every_value, every_value);
    for (const int page : {0, 1}) {
        draw(page, whole(), page == 0 ? multi::AxisAssignment::FIRST_ACROSS : multi::AxisAssignment::FIRST_UP);
        const uint8_t colour = page == 0 ? 3 : 15;
        const std::string x_axis = pc.row_text(21, page);
        EXPECT_EQ(x_axis.substr(22, 3), "  0") << page;
        EXPECT_EQ(x_axis.substr(30, 3), " 64") << page;
        EXPECT_EQ(x_axis.substr(39, 3), "128") << page;
        EXPECT_EQ(x_axis.substr(47, 3), "192") << page;
        EXPECT_EQ(x_axis.substr(55, 3), "255") << page;
        EXPECT_EQ(pc.row_text(20, page).substr(20, 3), "  0") << page;
        EXPECT_EQ(pc.row_text(16, page).substr(20, 3), " 64") << page;
        EXPECT_EQ(pc.row_text(11, page).substr(20, 3), "128") << page;
        EXPECT_EQ(pc.row_text(6, page).substr(20, 3), "192") << page;
        EXPECT_EQ(pc.row_text(2, page).substr(20, 3), "255") << page;
        // The mask keeps the foreground colour. Columns 57 here and 22 below hold the last digit
        // of a 255, so the colour read belongs to a written character.
        EXPECT_EQ(pc.attr(21, 57, page) & 0x0F, colour) << page;
        EXPECT_EQ(pc.attr(2, 22, page) & 0x0F, colour) << page;
    }
}

TEST_F(Scattergram, TheAxisAssignmentDecidesWhichImageGoesAcross) {
    // Constant images give the same pair 256 times, which marks one pixel. The two values must
    // differ, since equal ones would look the same on either axis.
    put_images([](int, int) { return uint8_t{10}; }, [](int, int) { return uint8_t{200}; });
    draw(0, whole(), multi::AxisAssignment::FIRST_ACROSS);
    EXPECT_TRUE(point(0, 10, 200));
    EXPECT_EQ(points(0), 1);
    draw(1, whole(), multi::AxisAssignment::FIRST_UP);
    EXPECT_EQ(pc.machine.video.display_page(), 1);
    EXPECT_TRUE(point(1, 200, 10)) << "ratioing: numerator up, denominator across";
    EXPECT_EQ(points(1), 1);
}

TEST_F(Scattergram, ARegionOnePixelWideGivesOnePointPerLine) {
    put_images(every_value, [](int line, int pixel) { return static_cast<uint8_t>(255 - line * 16 - pixel); });
    const image::SelectionBox w = whole();
    // Column 5 of lines 2 ... 9.
    const image::SelectionBox column{static_cast<int16_t>(w.x1 + 5), static_cast<int16_t>(w.y1 + 2),
                                     static_cast<int16_t>(w.x1 + 5), static_cast<int16_t>(w.y1 + 9)};
    draw(0, column, multi::AxisAssignment::FIRST_ACROSS);
    EXPECT_EQ(points(0), 8);
    for (int line = 2; line <= 9; ++line) EXPECT_TRUE(point(0, line * 16 + 5, 255 - line * 16 - 5)) << line;
}

TEST_F(Scattergram, PageZeroIsClearedAndPageOneKept) {
    put_images(every_value, every_value);
    // Page 1 gets the 256 points of the diagonal before the images change, so points lost or added
    // there by the later draws would show in its count.
    draw(1, whole(), multi::AxisAssignment::FIRST_UP);
    const pc::VideoAdapter& v = pc.machine.video;
    put_images([](int, int) { return uint8_t{3}; }, [](int, int) { return uint8_t{4}; });
    draw(0, whole(), multi::AxisAssignment::FIRST_ACROSS);
    draw(0, whole(), multi::AxisAssignment::FIRST_ACROSS);
    EXPECT_EQ(points(0), 1) << "a new scattergram replaces the old one on page 0";
    EXPECT_EQ(points(1), 256) << "page 1 keeps its picture";
    EXPECT_EQ(v.display_page(), 0);
}

TEST_F(Scattergram, ASeparateHeaderFileStopsAtItsEnd) {
    scene.put_image(16, 16, every_value);
    // Only 4 of the 16 lines, 20 bytes each of which 16 are pixels.
    multi_test::write_file("B.DAT", multi_test::image_lines(4, 16, 20, every_value));
    second = multi::SecondFile{"B.DAT", false, 20, 1};
    draw(0, whole(), multi::AxisAssignment::FIRST_ACROSS);
    EXPECT_EQ(points(0), 64) << "the lines the file holds, nothing made up for the rest";
}

TEST_F(Scattergram, ASecondFileThatCannotBeOpenedIsReported) {
    put_images(every_value, every_value);
    second.name = "GONE.DAT";
    draw(0, whole(), multi::AxisAssignment::FIRST_ACROSS);
    // The fixture starts with READ_FAILED, so this other outcome must come from the call.
    EXPECT_EQ(result.outcome, formats::FileOutcome::INPUT_OPEN_FAILED);
    EXPECT_EQ(points(0), 0);
}

}  // namespace
