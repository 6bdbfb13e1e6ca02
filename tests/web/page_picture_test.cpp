// The page's picture must be the screenshots' 4:3 picture pixel for pixel, for
// every value in every channel, and its blink box must hold exactly the pixels
// in which the two phases differ.
#include "platform/web/page_picture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/common/monitor_shape.h"

namespace pc {
namespace {

// A frame whose channels run through all 256 values at different rates along
// the rows and columns, so that every weighting of neighbouring rows meets
// every value, and a swap of two channels shows.
Frame ramp_frame(int width_px, int height_px) {
    Frame frame;
    frame.width_px = width_px;
    frame.height_px = height_px;
    frame.rgb.resize(static_cast<size_t>(width_px) * static_cast<size_t>(height_px) * 3);
    for (int y = 0; y < height_px; ++y) {
        for (int x = 0; x < width_px; ++x) {
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width_px) + static_cast<size_t>(x)) * 3;
            frame.rgb[at] = static_cast<uint8_t>((x * 7 + y * 13) % 256);
            frame.rgb[at + 1] = static_cast<uint8_t>((x * 3 + y * 101 + 50) % 256);
            frame.rgb[at + 2] = static_cast<uint8_t>((x + y * 255) % 256);
        }
    }
    return frame;
}

struct ShapeCase {
    std::string name;
    int width_px;
    int height_px;
};

void PrintTo(const ShapeCase& shape, std::ostream* out) {
    *out << shape.name;
}

class MonitorShapedRgba : public testing::TestWithParam<ShapeCase> {};

TEST_P(MonitorShapedRgba, IsTheScreenshotsPicture) {
    const Frame raw = ramp_frame(GetParam().width_px, GetParam().height_px);
    const Frame expected = monitor_shaped(raw);
    std::vector<uint8_t> rgba;
    int width_px = 0;
    int height_px = 0;
    monitor_shaped_rgba(raw, rgba, width_px, height_px);
    ASSERT_EQ(width_px, expected.width_px);
    ASSERT_EQ(height_px, expected.height_px);
    ASSERT_EQ(rgba.size(), expected.rgb.size() / 3 * 4);
    int differing = 0;
    for (size_t i = 0; i < expected.rgb.size() / 3; ++i) {
        for (size_t c = 0; c < 3; ++c) {
            if (rgba[i * 4 + c] != expected.rgb[i * 3 + c] && ++differing <= 5) {
                ADD_FAILURE() << "pixel " << i % static_cast<size_t>(width_px) << ", "
                              << i / static_cast<size_t>(width_px) << " channel " << c << ": " << int{rgba[i * 4 + c]}
                              << " instead of " << int{expected.rgb[i * 3 + c]};
            }
        }
        if (rgba[i * 4 + 3] != 255 && ++differing <= 5) ADD_FAILURE() << "pixel " << i << " is not opaque";
    }
    EXPECT_EQ(differing, 0);
}

// The EGA screen and text (640 x 350 to 640 x 480), the 256-colour view (320 x
// 200 to 320 x 240), a screen already at 4:3 (640 x 480), and shapes no mode
// has: an even ratio (8 x 4 to 8 x 6, which the screenshots' own code takes),
// a squeeze (4 x 5 to 4 x 3) and a single row.
INSTANTIATE_TEST_SUITE_P(Shapes, MonitorShapedRgba,
                         testing::Values(ShapeCase{"Ega", 640, 350}, ShapeCase{"Vga256", 320, 200},
                                         ShapeCase{"AlreadyFourThree", 640, 480}, ShapeCase{"EvenRatio", 8, 4},
                                         ShapeCase{"Squeezed", 4, 5}, ShapeCase{"OneRow", 4, 1}),
                         [](const testing::TestParamInfo<ShapeCase>& shape) { return shape.param.name; });

struct BoxCase {
    std::string name;
    std::vector<std::pair<int, int>> changed;  // pixels (x, y) of a 6 x 5 picture
    PixelBox expected;
};

void PrintTo(const BoxCase& box, std::ostream* out) {
    *out << box.name;
}

class DifferingBox : public testing::TestWithParam<BoxCase> {};

TEST_P(DifferingBox, HoldsExactlyTheChangedPixels) {
    constexpr int WIDTH = 6;
    constexpr int HEIGHT = 5;
    const std::vector<uint8_t> a(WIDTH * HEIGHT * 4, 10);
    std::vector<uint8_t> b = a;
    for (const auto& [x, y] : GetParam().changed) b[static_cast<size_t>((y * WIDTH + x) * 4 + 2)] = 99;
    const PixelBox box = differing_box(a, b, WIDTH);
    const PixelBox& expected = GetParam().expected;
    EXPECT_EQ(box.x_px, expected.x_px);
    EXPECT_EQ(box.y_px, expected.y_px);
    EXPECT_EQ(box.width_px, expected.width_px);
    EXPECT_EQ(box.height_px, expected.height_px);
    EXPECT_EQ(box.empty(), GetParam().changed.empty());
}

INSTANTIATE_TEST_SUITE_P(Boxes, DifferingBox,
                         testing::Values(BoxCase{"Equal", {}, {0, 0, 0, 0}},
                                         BoxCase{"OnePixel", {{3, 2}}, {3, 2, 1, 1}},
                                         BoxCase{"TwoApart", {{1, 1}, {5, 4}}, {1, 1, 5, 4}},
                                         BoxCase{"Corners", {{0, 0}, {5, 4}}, {0, 0, 6, 5}},
                                         BoxCase{"OneRowRight", {{4, 0}, {5, 0}}, {4, 0, 2, 1}},
                                         BoxCase{"ColumnBelow", {{2, 3}, {2, 4}}, {2, 3, 1, 2}}),
                         [](const testing::TestParamInfo<BoxCase>& box) { return box.param.name; });

TEST(DifferingBoxSizes, PicturesOfTwoSizesGiveNoBox) {
    EXPECT_TRUE(differing_box(std::vector<uint8_t>(16, 0), std::vector<uint8_t>(20, 0), 2).empty());
}

}  // namespace
}  // namespace pc
