#include <gtest/gtest.h>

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
    dimensions = {static_cast<int16_t>(lines), static_cast<int16_t>(pixels), static_cast<int16_t>((pixels + 3) / 4)};
}

void show_half(const image::ImageStore& store, image::SharedState& s) {
    const view::DisplayItems items{.store = store,
                                   .view = s.image.view,
                                   .row_offsets = s.display.row_offsets,
                                   .LUT = s.display.LUT,
                                   .palette = s.display.palette,
                                   .exact_placement = s.display.exact_placement,
                                   .line_buffer = s.image.line_buffer,
                                   .dimensions = s.image.dimensions,
                                   .bank_lines = s.image.bank_lines,
                                   .page_selector = s.display.page_selector,
                                   .image_displayed = s.image.image_displayed};
    view::show_half_size_image(items);
}

struct HalfCase {
    const char* name;
    bool exact_placement;
    int width_px;  // of the half-size copy
};

class HalfSize : public testing::TestWithParam<HalfCase> {};

// Five lines of 20 pixels: lines 1, 3 and 5 become three rows; every second pixel
// makes a row 10 pixels wide, or 8 x ((20 / 8) / 2) = 8 with the byte writer.
TEST_P(HalfSize, TakesEverySecondLineAndPixelIncludingTheLastOddLine) {
    test_support::TestPc test_pc;
    image::SharedState s;
    image::ImageStore store;
    store_image(store, 5, 20, s.image.dimensions);
    s.image.view = {1, 5, 1, 20, 160, 50, 160, 50};
    s.display.exact_placement = GetParam().exact_placement;
    s.image.image_displayed = true;
    ui::set_video_mode(ui::MODE_EGA);
    ui::show_page_0();
    show_half(store, s);

    EXPECT_EQ(pc::machine().video.display_page(), 1);
    for (int r = 0; r < 4; ++r) {
        for (int x = 152; x < 184; ++x) {
            const int i = x - 160;
            const bool inside = r < 3 && i >= 0 && i < GetParam().width_px;
            const int want = inside ? pattern(2 * r, 2 * i) / 16 : 0;
            ASSERT_EQ(colour_at(x, 51 + r), want) << GetParam().name << " row " << 51 + r << " column " << x;
        }
    }
    EXPECT_EQ(colour_at(590, 288 - 255), 0) << "no LUT bar";
}

INSTANTIATE_TEST_SUITE_P(Placements, HalfSize,
                         testing::Values(HalfCase{"exact", true, 10}, HalfCase{"byte_aligned", false, 8}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(HalfSizeImage, AFullWidthViewGivesAtMost256Pixels) {
    test_support::TestPc test_pc;
    image::SharedState s;
    image::ImageStore store;
    store_image(store, 3, 512, s.image.dimensions);
    s.image.view = {1, 3, 1, 512, 64, 32, 64, 32};
    s.image.image_displayed = true;
    ui::set_video_mode(ui::MODE_EGA);
    show_half(store, s);
    EXPECT_EQ(colour_at(64 + 255, 33), pattern(0, 510) / 16);
    EXPECT_EQ(colour_at(64 + 256, 33), 0);
}

TEST(HalfSizeImage, DoesNothingWhenNoImageIsDisplayed) {
    test_support::TestPc test_pc;
    image::SharedState s;
    image::ImageStore store;
    store_image(store, 5, 20, s.image.dimensions);
    s.image.view = {1, 5, 1, 20, 160, 50, 160, 50};
    s.image.image_displayed = false;
    ui::set_video_mode(ui::MODE_EGA);
    show_half(store, s);
    EXPECT_EQ(pc::machine().video.display_page(), 0);
    EXPECT_EQ(colour_at(160, 51), 0);
}

}  // namespace
