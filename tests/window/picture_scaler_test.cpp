/*
 * Checks how a frame is resized for output, first as a table of taps along one axis and then as
 * packed pixels. set_sizes comes before draw and output_rows, which work with the sizes it was
 * given. Ranges are half open, with the end excluded.
 */
#include "platform/window/picture_scaler.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc {
namespace {

// One tap per output pixel: two frame pixels and the second one's weight, where 128 is half. For 2
// shown as 3, output pixel 1 is centred at 1.5 * 4 / 3 - 0.5 = 1.5 in the enlarged four, halfway
// between the copies of 0 and 1.
struct TapCase {
    int frame_size;
    int output_size;
    std::vector<ScaleTap> taps;
};

TEST(PictureScaler, TapsRepeatWholeMultiplesAndBlendOnlyTheLastStep) {
    const std::vector<TapCase> cases = {
        // Whole multiples repeat each pixel.
        {2, 4, {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}}},
        // 2 shown as 3: enlarged to 4, then the middle pixel falls between the two.
        {2, 3, {{0, 0, 0}, {0, 1, 128}, {1, 1, 0}}},
        // Shrunk: each output pixel halfway between two frame pixels.
        {4, 2, {{0, 1, 128}, {2, 3, 128}}},
    };
    for (const TapCase& c : cases) {
        std::vector<ScaleTap> taps = scale_taps(c.frame_size, c.output_size);
        // Must stop the test on a mismatch, since the loop indexes both lists.
        ASSERT_EQ(taps.size(), c.taps.size()) << c.frame_size << " as " << c.output_size;
        for (size_t i = 0; i < taps.size(); ++i) {
            EXPECT_EQ(taps[i].first, c.taps[i].first) << c.frame_size << " as " << c.output_size << ", pixel " << i;
            EXPECT_EQ(taps[i].second, c.taps[i].second) << c.frame_size << " as " << c.output_size << ", pixel " << i;
            EXPECT_EQ(taps[i].weight, c.taps[i].weight) << c.frame_size << " as " << c.output_size << ", pixel " << i;
        }
    }
}

uint32_t packed(int r, int g, int b) {
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

TEST(PictureScaler, DrawsTheBlendedRowBetweenTwoFrameRows) {
    Frame frame;
    frame.width_px = 2;
    frame.height_px = 2;
    frame.rgb = {0, 0, 0, 200, 100, 50, 100, 100, 100, 0, 0, 0};
    PictureScaler scaler;
    scaler.set_sizes(2, 2, 2, 3);
    // The filler makes a pixel that draw leaves out show up in the comparison.
    std::vector<uint32_t> out(2 * 3, 0xDEADBEEF);
    scaler.draw(frame, 0, 2, 0, 3, out.data(), 2, PixelShifts{});
    const std::vector<uint32_t> expected = {
        packed(0, 0, 0),       packed(200, 100, 50),  // frame row 0
        packed(50, 50, 50),    packed(100, 50, 25),   // halfway
        packed(100, 100, 100), packed(0, 0, 0),       // frame row 1
    };
    EXPECT_EQ(out, expected);

    // A change in frame row 1 reaches the blended row and the last one.
    int first = 0;
    int end = 0;
    scaler.output_rows(1, 2, first, end);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(end, 3);
}

TEST(PictureScaler, DrawsOnlyTheRectangleAskedFor) {
    Frame frame;
    frame.width_px = 2;
    frame.height_px = 1;
    frame.rgb = {10, 20, 30, 40, 50, 60};
    PictureScaler scaler;
    scaler.set_sizes(2, 1, 4, 2);
    std::vector<uint32_t> out(4 * 2, 0);
    // The buffer is the whole 4 x 2 picture, so columns 2-3 of row 1 land at indexes 6 and 7.
    // These shifts put red in the lowest byte.
    scaler.draw(frame, 2, 4, 1, 2, out.data(), 4, PixelShifts{0, 8, 16});
    const uint32_t right = 40u | 50u << 8 | 60u << 16;
    EXPECT_EQ(out, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, right, right}));
}

}  // namespace
}  // namespace pc
