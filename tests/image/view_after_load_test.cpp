/*
 * Checks where a freshly loaded image and its selection box land on the screen, and that the
 * cached histogram key is reset.
 */
#include <gtest/gtest.h>

#include "image/load_dialog.h"

namespace {

struct ViewCase {
    int16_t lines;
    int16_t pixels;
    image::ViewRecord view;
    image::SelectionBox box;
};

TEST(SetViewAfterLoad, CentresTheImageAndPlacesTheDefaultBox) {
    // For 256 x 512 the image starts at (64, 32), and the box a third of the way in: 64 + 170 =
    // 234 and 32 + 85 = 117.
    const ViewCase cases[] = {
        {100, 100, {1, 100, 1, 100, 272, 110, 272, 110}, {305, 143, 331, 169}},
        {256, 512, {1, 256, 1, 512, 64, 32, 64, 32}, {234, 117, 370, 185}},
        {200, 500, {1, 200, 1, 500, 72, 60, 72, 60}, {238, 126, 371, 179}},
        {1, 1, {1, 1, 1, 1, 320, 159, 320, 159}, {320, 159, 320, 159}},
    };
    for (const auto& c : cases) {
        image::ViewRecord view;
        image::Dimensions dimensions{c.lines, c.pixels, 0};
        image::SelectionBox box;
        image::HistogramCache cache;
        // Filled with 5s so that the -1 below can only come from the call.
        cache.histogram_key = {5, 5, 5, 5, 5, 5, 5, 5};
        image::set_view_after_load(view, dimensions, box, cache);
        EXPECT_EQ(view, c.view) << c.lines << " x " << c.pixels;
        EXPECT_EQ(box.x1, c.box.x1) << c.pixels;
        EXPECT_EQ(box.y1, c.box.y1) << c.lines;
        EXPECT_EQ(box.x2, c.box.x2) << c.pixels;
        EXPECT_EQ(box.y2, c.box.y2) << c.lines;
        EXPECT_EQ(cache.histogram_key.first_line, -1);
    }
}

}  // namespace
