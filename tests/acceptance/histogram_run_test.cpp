// Whole-program runs of the histogram screen and the LUT stretches, on an image
// whose 256 values occur equally often.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "harness.h"
#include "image_files.h"

namespace acceptance {
namespace {

uint8_t flat_pixel(int, int pixel) {
    return static_cast<uint8_t>(pixel);
}

// Title, load FLAT through the form, display it and come back to the menu.
constexpr std::string_view LOAD_AND_DISPLAY =
    "<Space> <Enter> flat <Enter> <Enter>\n"
    "<Down> <Down> <Down> <Enter> <Space>\n";
constexpr std::string_view HISTOGRAM = "<Down> <Down> <Down> <Down> <Enter>\n";
constexpr std::string_view MODIFY_LUT = "<Down> <Down> <Down> <Down> <Down> <Enter>\n";
constexpr std::string_view SAVE_LUT_AS_OUT = "<Right> <Down> <Enter> out <Enter>\n";

class HistogramRun : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run_.copy_help_file());
        run_.write_file("FLAT.DAT", embedded_header_image(16, 256, flat_pixel, "every value 16 times"));
    }
    void run(std::string_view script, RunResult& result) {
        run_.run(std::string(LOAD_AND_DISPLAY) + std::string(script), result);
        ASSERT_TRUE(result.problem.empty()) << result.problem;
    }
    std::vector<uint8_t> saved_lut() const { return run_.read_file("out.str"); }

    HeadlessRun run_;
};

TEST_F(HistogramRun, ShowsThePlotTheStatisticsAndAValueCursor) {
    RunResult result;
    run(std::string(HISTOGRAM) + "<Right> <Right> <Right> <Left>", result);
    const ScreenDump& d = result.dump;
    EXPECT_EQ(d.mode, 0x10);
    EXPECT_EQ(d.page, 0);
    EXPECT_EQ(dump_cells(d, 0, 4, 70), "Mean value     Std. deviation     Skewness     Pointedness     Entropy");
    EXPECT_EQ(dump_cells(d, 1, 0, 14), "      127.5000");
    EXPECT_EQ(dump_cells(d, 1, 22, 9), "  73.9003");
    EXPECT_EQ(dump_cells(d, 1, 37, 9), "   0.0000");
    EXPECT_EQ(dump_cells(d, 1, 66, 9), "   8.0000");
    EXPECT_EQ(dump_cells(d, 23, 17, 7), "N =   2");
    EXPECT_EQ(dump_cells(d, 23, 30, 13), "ƒ(N) =     16");
    EXPECT_EQ(d.bells, 0);
    // The x axis on row 299 and the bar of value 0 (height 256, base on row 299).
    const auto axis = result.picture.at(64, 299);
    EXPECT_NE(axis, result.picture.at(63, 299));
    EXPECT_NE(result.picture.at(65, 43), result.picture.at(65, 42)) << "the flat bars reach row 43";
}

TEST_F(HistogramRun, ALinearStretchAnsweredNoAndSavedGivesItsTable) {
    RunResult result;
    std::string keys = std::string(MODIFY_LUT) + "<Enter>\n";  // Linear stretch.
    for (int i = 0; i < 10; ++i) keys += "<Right> ";           // left limit to value 10
    keys += "{caps} ";
    for (int i = 0; i < 20; ++i) keys += "<Left> ";  // right limit to value 235
    keys += "{caps} <Enter> n <Space>\n";            // no overlay; the image is shown
    keys += std::string(SAVE_LUT_AS_OUT) + "<Esc>";
    run(keys, result);
    EXPECT_EQ(result.exit_status, 0);
    const auto lut = saved_lut();
    ASSERT_EQ(lut.size(), 256u);
    // 224 values lie strictly between 10 and 235: 16 for each of colours 1 ... 14.
    for (int v = 0; v < 256; ++v) {
        const int want = v <= 10 ? 0 : v >= 235 ? 15 : (v - 11) / 16 + 1;
        EXPECT_EQ(lut[static_cast<size_t>(v)], want) << "value " << v;
    }
}

TEST_F(HistogramRun, EqualisingAFlatHistogramGivesSixteenGroupsOfSixteen) {
    RunResult result;
    run(std::string(MODIFY_LUT) + "<Down> <Enter> <Space>\n" + std::string(SAVE_LUT_AS_OUT) + "<Esc>", result);
    EXPECT_EQ(result.exit_status, 0);
    constexpr std::array<int, 16> GROUP_COLOURS{0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14};
    const auto lut = saved_lut();
    ASSERT_EQ(lut.size(), 256u);
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ(lut[static_cast<size_t>(v)], GROUP_COLOURS[static_cast<size_t>(v / 16)]) << "value " << v;
    }
}

}  // namespace
}  // namespace acceptance
