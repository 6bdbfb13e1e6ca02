/*
 * Checks the smoothing and gradient passes that rewrite an image held in an ImageStore. A small
 * fixture loads literal rows into a store, a pass runs over a view of it, and the entire image is
 * read back, so pixels outside the view are compared too. The last test runs the interactive
 * commands on an emulated machine, with a key press supplied before each.
 */
#include "filters/memory_filters.h"

#include <gtest/gtest.h>

#include <vector>

#include "image/image_store.h"
#include "image/shared_state.h"
#include "support/test_machine.h"

namespace {

using Rows = std::vector<std::vector<uint8_t>>;

// Lines and pixels in the view count from 1 and include both ends, while store_line and fetch_line
// take line indexes from 0. The initial view covers the whole image; tests narrow it afterwards.
struct Image {
    image::ImageStore store;
    image::Dimensions dimensions;
    image::ViewRecord view;

    explicit Image(const Rows& rows) {
        // The first row sets the width for all, so there must be at least one row and the others
        // must be as long.
        const auto pixels = static_cast<int16_t>(rows[0].size());
        // The third value is the width divided by 4 and rounded up: 3 pixels give 1, 5 and 6 give
        // 2.
        dimensions = {static_cast<int16_t>(rows.size()), pixels, static_cast<int16_t>((pixels - 1) / 4 + 1)};
        view = {1, dimensions.lines, 1, pixels, 0, 0, 0, 0};
        for (size_t l = 0; l < rows.size(); ++l) image::store_line(store, rows[l], static_cast<int>(l), pixels);
    }

    Rows rows() const {
        Rows out(static_cast<size_t>(dimensions.lines), std::vector<uint8_t>(static_cast<size_t>(dimensions.pixels)));
        for (size_t l = 0; l < out.size(); ++l) {
            image::fetch_line(store, out[l], static_cast<int>(l), dimensions.pixels, 0, dimensions.pixels);
        }
        return out;
    }
};

// Runs the pass over the full image without a per-line callback and returns all rows, borders
// included.
Rows smoothed(const Rows& rows) {
    Image image(rows);
    filters::smooth_pass(image.store, image.view, image.dimensions, {});
    return image.rows();
}

Rows gradient(const Rows& rows) {
    Image image(rows);
    filters::gradient_pass(image.store, image.view, image.dimensions, {});
    return image.rows();
}

TEST(Smoothing, RoundsTheMeanToTheNearestInteger) {
    // Sums 5 (rounds up to 1) and 4 (rounds down to 0).
    EXPECT_EQ(smoothed({{0, 0, 0}, {0, 0, 0}, {0, 2, 3}})[1], (std::vector<uint8_t>{0, 1, 0}));
    EXPECT_EQ(smoothed({{0, 0, 0}, {0, 0, 0}, {0, 2, 2}})[1], (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(smoothed({{255, 255, 255}, {255, 255, 255}, {255, 255, 255}})[1], (std::vector<uint8_t>{255, 255, 255}));
}

TEST(Smoothing, UsesOnlyUnfilteredValuesAndKeepsTheBorders) {
    // The second pixel of the third line tells old values from new: 90 + 70 + 7 x 9 = 223, and 223
    // / 9 rounds to 25. Had the line above already been replaced by its smoothed values, the sum
    // would be 160 and the result 18.
    const Rows rows{{9, 9, 9, 9, 9}, {9, 90, 9, 9, 80}, {9, 9, 9, 9, 9}, {70, 9, 9, 9, 9}, {9, 9, 9, 9, 9}};
    // Middle values: means of the unfiltered neighbourhoods.
    const Rows expected{{9, 9, 9, 9, 9}, {9, 18, 18, 17, 80}, {9, 25, 18, 17, 9}, {70, 16, 9, 9, 9}, {9, 9, 9, 9, 9}};
    EXPECT_EQ(smoothed(rows), expected);
}

TEST(Smoothing, AThreeLineViewChangesOnlyItsMiddleLine) {
    Image image({{1, 1, 1, 1}, {200, 0, 0, 0}, {0, 0, 0, 0}, {0, 200, 0, 0}, {5, 5, 5, 5}});
    image.view = {2, 4, 1, 4, 0, 0, 0, 0};
    std::vector<int> lines_done;
    filters::smooth_pass(image.store, image.view, image.dimensions,
                         [&](int line, std::span<const uint8_t>) { lines_done.push_back(line); });
    EXPECT_EQ(lines_done, std::vector<int>{3});
    EXPECT_EQ(image.rows(), (Rows{{1, 1, 1, 1}, {200, 0, 0, 0}, {0, 44, 22, 0}, {0, 200, 0, 0}, {5, 5, 5, 5}}));
}

// Each pixel becomes the sum of the two absolute diagonal differences with its right and lower
// neighbours. The last pixel of a line and the last line lack such neighbours and keep their
// values.
TEST(Gradient, TheRobertsCrossModulo256) {
    // A vertical step from 0 to 255: 255 + 255 = 510, kept as 254.
    const Rows step{{0, 255, 255}, {0, 255, 255}, {0, 255, 255}};
    EXPECT_EQ(gradient(step), (Rows{{254, 0, 255}, {254, 0, 255}, {0, 255, 255}}));
    const Rows flat(4, std::vector<uint8_t>(5, 77));
    EXPECT_EQ(gradient(flat), (Rows{{0, 0, 0, 0, 77}, {0, 0, 0, 0, 77}, {0, 0, 0, 0, 77}, {77, 77, 77, 77, 77}}));
    // |10 - 40| + |30 - 20| = 40.
    EXPECT_EQ(gradient({{10, 20}, {30, 40}})[0], (std::vector<uint8_t>{40, 20}));
}

TEST(Gradient, AThreeLineViewChangesItsFirstTwoLines) {
    Image image({{9, 9, 9}, {0, 100, 0}, {0, 0, 0}, {50, 0, 0}, {9, 9, 9}});
    image.view = {2, 4, 1, 3, 0, 0, 0, 0};
    filters::gradient_pass(image.store, image.view, image.dimensions, {});
    EXPECT_EQ(image.rows(), (Rows{{9, 9, 9}, {100, 100, 0}, {50, 0, 0}, {50, 0, 0}, {9, 9, 9}}));
}

TEST(MemoryFilters, AViewOfPartOfTheLinesChangesOnlyItsOwnPixels) {
    // The outer 90s lie outside the view and would raise any result that included them. The two
    // smoothed pixels have sums of 18 and 36, giving 2 and 4.
    const Rows rows{{90, 0, 0, 9, 0, 90}, {90, 0, 9, 0, 0, 90}, {90, 0, 0, 0, 18, 90}};
    // Pixels 2 ... 5: the view's first and last pixel keep their values, those outside it are not read.
    Image smoothing(rows);
    smoothing.view = {1, 3, 2, 5, 0, 0, 0, 0};
    filters::smooth_pass(smoothing.store, smoothing.view, smoothing.dimensions, {});
    EXPECT_EQ(smoothing.rows(), (Rows{{90, 0, 0, 9, 0, 90}, {90, 0, 2, 4, 0, 90}, {90, 0, 0, 0, 18, 90}}));

    Image gradient_image(rows);
    gradient_image.view = {1, 2, 2, 5, 0, 0, 0, 0};
    filters::gradient_pass(gradient_image.store, gradient_image.view, gradient_image.dimensions, {});
    EXPECT_EQ(gradient_image.rows(), (Rows{{90, 9, 0, 9, 0, 90}, {90, 0, 9, 0, 0, 90}, {90, 0, 0, 0, 18, 90}}));
}

// Smoothing needs three lines and three pixels, the gradient a second line; below that the pass
// returns with the image as it was.
TEST(MemoryFilters, TooSmallViewsAreLeftAlone) {
    const Rows two_lines{{1, 200, 3}, {4, 5, 6}};
    EXPECT_EQ(smoothed(two_lines), two_lines);
    const Rows narrow{{1, 200}, {4, 5}, {7, 8}};
    EXPECT_EQ(smoothed(narrow), narrow);
    const Rows one_line{{1, 200, 3}};
    EXPECT_EQ(gradient(one_line), one_line);
}

TEST(MemoryFilters, TheCommandsDrawWaitAndPlaceTheImagePixelByPixel) {
    test_support::TestPc pc;
    image::SharedState state;
    Image image({{0, 0, 0}, {0, 0, 0}, {0, 2, 3}});
    // Starts as false so that the later check proves smooth_image switched it on.
    state.display.exact_placement = false;
    state.image.view = image.view;
    state.image.dimensions = image.dimensions;
    filters::MemoryFilterItems items{.store = image.store, .image = state.image, .display = state.display};
    // The key has to be pressed beforehand: the command runs to its end inside the call, and the
    // test cannot press anything in the meantime.
    pc.press("Space");
    filters::smooth_image(items);
    EXPECT_TRUE(state.display.exact_placement);
    EXPECT_EQ(image.rows()[1], (std::vector<uint8_t>{0, 1, 0}));
    EXPECT_EQ(pc.machine.video.mode() & 0x7F, 0x10);
    EXPECT_EQ(pc.machine.video.display_page(), 1);

    pc.press("Space");
    filters::gradient_image(items);
    // The gradient works on the smoothed image, where the second line is 0, 1, 0, hence 1, 1 and
    // the kept 0. On the initial pixels the first two lines were all 0 and would have given 0.
    EXPECT_EQ(image.rows()[0], (std::vector<uint8_t>{1, 1, 0}));
}

}  // namespace
