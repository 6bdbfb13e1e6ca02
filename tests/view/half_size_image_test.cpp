#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "image/image_store.h"
#include "image/shared_state.h"
#include "support/test_machine.h"
#include "ui/screen.h"
#include "view/display.h"

namespace {

uint8_t pattern(int line, int pixel) {
    return static_cast<uint8_t>(line * 37 + pixel * 11 + 16);
}

uint8_t colour_at(int x, int row) {
    return pc::machine().video.pixel(1, x, row - 1);
}

void store_image(image::ImageStore& store, int lines, int pixels, image::Dimensions& dimensions) {
    std::vector<uint8_t> row(static_cast<size_t>(pixels));
    for (int l = 0; l < lines; ++l) {
        for (int p = 0; p < pixels; ++p) row[static_cast<size_t>(p)] = pattern(l, p);
        image::store_line(store, row, l, pixels);
    }
    // The third entry is the pixel count divided by four and rounded up: 20 gives 5, 512 gives
    // 128.
    dimensions = {static_cast<int16_t>(lines), static_cast<int16_t>(pixels), static_cast<int16_t>((pixels + 3) / 4)};
}

void show_half(const image::ImageStore& store, image::SharedState& s) {
    const view::DisplayItems items{.store = store, .image = s.image, .display = s.display};
    view::show_half_size_image(items);
}

// A view shown at half size, and the copy it must give: every second line and
// pixel from the view's first, width_px wide and rows high, at the view's window
// position on page 1.
struct HalfCase {
    const char* name;
    int lines;
    int pixels;
    image::ViewRecord view;
    bool exact_placement;
    bool image_displayed;
    int width_px;
    int rows;
    int page_shown;
};

class HalfSize : public testing::TestWithParam<HalfCase> {};

TEST_P(HalfSize, TakesEverySecondLineAndPixel) {
    const HalfCase& c = GetParam();
    test_support::TestPc test_pc;
    image::SharedState s;
    image::ImageStore store;
    store_image(store, c.lines, c.pixels, s.image.dimensions);
    s.image.view = c.view;
    s.display.exact_placement = c.exact_placement;
    s.image.image_displayed = c.image_displayed;
    ui::set_video_mode(ui::MODE_EGA);
    ui::show_page_0();
    show_half(store, s);

    EXPECT_EQ(pc::machine().video.display_page(), c.page_shown);
    const int left = c.view.window_column;
    const int top = c.view.window_row + 1;
    for (int r = 0; r <= c.rows; ++r) {
        for (int x = std::max(left - 8, 0); x < std::min(left + c.width_px + 8, 640); ++x) {
            const int i = x - left;
            const bool inside = c.image_displayed && r < c.rows && i >= 0 && i < c.width_px;
            const int want = inside ? pattern(2 * r, 2 * i) / 16 : 0;
            ASSERT_EQ(colour_at(x, top + r), want) << c.name << " row " << top + r << " column " << x;
        }
    }
    EXPECT_EQ(colour_at(590, 288 - 255), 0) << "no LUT bar";
}

// Five lines of 20 pixels: lines 1, 3 and 5 become three rows; every second pixel
// makes a row 10 pixels wide, or 8 x ((20 / 8) / 2) = 8 with the byte writer. A
// full-width view of 512 pixels gives 256. Without a displayed image nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Views, HalfSize,
    testing::Values(HalfCase{"exact", 5, 20, {1, 5, 1, 20, 160, 50, 160, 50}, true, true, 10, 3, 1},
                    HalfCase{"byte_aligned", 5, 20, {1, 5, 1, 20, 160, 50, 160, 50}, false, true, 8, 3, 1},
                    HalfCase{"full_width", 3, 512, {1, 3, 1, 512, 64, 32, 64, 32}, false, true, 256, 2, 1},
                    HalfCase{"nothing_displayed", 5, 20, {1, 5, 1, 20, 160, 50, 160, 50}, true, false, 10, 3, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
