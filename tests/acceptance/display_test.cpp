// Loading a 100 x 100 image through the form and displaying it: the picture
// centred on page 1 through the default LUT, with the LUT bar beside it.
#include <gtest/gtest.h>

#include "golden.h"
#include "harness.h"
#include "image_files.h"

namespace acceptance {
namespace {

uint8_t scene_pixel(int line, int pixel) {
    return static_cast<uint8_t>(line * 3 + pixel * 5 + line * pixel);
}

// Scales 0..63 to 0..255, and adding 31 rounds to the nearest value: 21 gives 85, 42 gives 170 and
// 63 gives 255.
uint8_t expand_6bit(int c) {
    return static_cast<uint8_t>((c * 255 + 31) / 63);
}

// The colour of index k with the start-up palette (registers 0 1 2 3 4 5 20 7 56-63):
// on the VGA a grey ramp of 4k ending in the white of entry 63; on the EGA the
// rgbRGB colour of register k.
std::array<uint8_t, 3> start_up_colour(int index, bool vga) {
    constexpr std::array<int, 16> REGISTERS{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    if (vga) {
        // Index 15 is the exception to the ramp: it gets the full level 63 where 4 * 15 would be
        // 60.
        const uint8_t level = expand_6bit(index == 15 ? 63 : 4 * index);
        return {level, level, level};
    }
    const int r = REGISTERS[static_cast<size_t>(index)];
    // The primary bit weighs 42 and the secondary bit 21, so both together reach the full 63.
    // Register 20 has bits 4 and 2 set: red is 42, green 21 and blue 0, which expands to (170, 85,
    // 0).
    auto component = [r](int primary_bit, int secondary_bit) {
        return expand_6bit(((r >> primary_bit) & 1) * 42 + ((r >> secondary_bit) & 1) * 21);
    };
    return {component(2, 5), component(1, 4), component(0, 3)};
}

constexpr std::string_view LOAD_AND_DISPLAY =
    "<Space>              # past the title screen\n"
    "<Enter> scene <Enter> # Load image., the name\n"
    "<Enter>              # the subimage form: the whole image\n"
    "<Down> <Down> <Down> <Enter>  # Display image.\n";

struct AdapterCase {
    const char* name;
    bool vga;
};

class DisplayRun : public testing::TestWithParam<AdapterCase> {};

// Checks the picture pixel by pixel against colours computed here, so it needs no stored file. It
// runs once for each adapter, as the same palette registers give different colours on the two.
TEST_P(DisplayRun, ShowsTheImageAtColumns272To371AndRows111To210WithTheLutBar) {
    HeadlessRun run;
    run.write_file("SCENE.DAT", embedded_header_image(100, 100, scene_pixel, "a 100 x 100 test scene"));
    if (!run.copy_help_file()) GTEST_SKIP() << "no help file was built";
    RunResult result;
    run.run(LOAD_AND_DISPLAY, result, {"--adapter", GetParam().vga ? "vga" : "ega"});
    // Stops the test here, since the checks below would only add noise if the run itself had
    // failed.
    ASSERT_TRUE(result.problem.empty()) << result.problem;

    EXPECT_EQ(result.exit_status, 3) << "the display should be waiting for a key";
    EXPECT_EQ(result.dump.mode, 0x10);
    EXPECT_EQ(result.dump.page, 1);
    const Picture& picture = result.picture;
    ASSERT_EQ(picture.width_px, 640);
    ASSERT_EQ(picture.height_px, 350);

    // Pixel rows count from 1 on screen and from 0 in the file.
    for (int l = 1; l <= 100; ++l) {
        for (int p = 1; p <= 100; ++p) {
            // 256 values share 16 colours, so the expected index is the value divided by 16: value
            // 97 is shown in colour 6.
            const auto want = start_up_colour(scene_pixel(l - 1, p - 1) / 16, GetParam().vga);
            // An assertion and not an expectation, so a misplaced picture reports one pixel
            // instead of up to 10,000. The first pixel, l = p = 1, is expected at column 272 and
            // file row 110, which is screen row 111.
            ASSERT_EQ(picture.at(271 + p, 110 + l - 1), want) << "line " << l << " pixel " << p;
        }
    }
    const auto black = start_up_colour(0, GetParam().vga);
    // The pixels just outside each edge must be black; a picture that is too large would pass the
    // loop above but fail here.
    for (int row = 111; row <= 210; ++row) {
        EXPECT_EQ(picture.at(271, row - 1), black) << "left of the image, row " << row;
        EXPECT_EQ(picture.at(372, row - 1), black) << "right of the image, row " << row;
    }
    for (int x = 272; x <= 371; ++x) {
        EXPECT_EQ(picture.at(x, 110 - 1), black) << "above the image, column " << x;
        EXPECT_EQ(picture.at(x, 211 - 1), black) << "below the image, column " << x;
    }

    // The bar has one row per value with 0 at the bottom: value 0 is on row 288 and 255 on row 33.
    // Its 16 columns begin at 584, which is byte column 73.
    for (int v = 0; v < 256; ++v) {
        const int row = 288 - v;
        for (int x = 584; x <= 599; ++x) {
            ASSERT_EQ(picture.at(x, row - 1), start_up_colour(v / 16, GetParam().vga))
                << "value " << v << " column " << x;
        }
        EXPECT_EQ(picture.at(583, row - 1), black);
        EXPECT_EQ(picture.at(600, row - 1), black);
    }
    // Rows 289 and 32 lie just below and just above the bar, which proves that it has exactly 256
    // rows.
    EXPECT_EQ(picture.at(590, 289 - 1), black);
    EXPECT_EQ(picture.at(590, 32 - 1), black);
}

// The last argument names the cases, so the reports end in /vga and /ega instead of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Adapters, DisplayRun, testing::Values(AdapterCase{"vga", true}, AdapterCase{"ega", false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Runs the same keys with the default adapter and compares the whole dump and picture with stored
// ones, which also covers parts of the screen that the test above does not look at.
TEST(DisplayRun, MatchesTheGoldenScreen) {
    HeadlessRun run;
    run.write_file("SCENE.DAT", embedded_header_image(100, 100, scene_pixel, "a 100 x 100 test scene"));
    if (!run.copy_help_file()) GTEST_SKIP() << "no help file was built";
    RunResult result;
    run.run(LOAD_AND_DISPLAY, result);
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_TRUE(matches_golden_dump("display_100x100", result));
    EXPECT_TRUE(matches_golden_picture("display_100x100", run.read_file("screen.png")));
}

}  // namespace
}  // namespace acceptance
