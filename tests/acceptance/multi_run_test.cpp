// Whole-program runs of the multi-image operations on the sample red and
// near-infrared bands, each result checked against a computation of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "golden.h"
#include "harness.h"

namespace acceptance {
namespace {

namespace fs = std::filesystem;

constexpr int LINES = 256;
constexpr int PIXELS = 512;
constexpr size_t HEADER = 512;

using Bytes = std::vector<uint8_t>;

Bytes read_host_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The build makes the sample scenes beside its data directory.
fs::path samples_directory() {
    return fs::path(SPARN_BUILD_DATA_DIR).parent_path() / "samples";
}

// Title, the main menu's "Multi-image." and the operation's item.
std::string open_item(int item) {
    std::string keys = "<Space> <Up> <Up> <Up> <Enter>\n";
    for (int i = 1; i < item; ++i) keys += "<Down> ";
    return keys + "<Enter>\n";
}
// The two names, first and second.
std::string names(std::string_view first, std::string_view second) {
    return std::string(first) + " <Enter> " + std::string(second) + " <Enter>\n";
}
// Back in the main menu: "Save image." as OUT, then Esc ends the program.
constexpr std::string_view SAVE_AND_END = "<Right> <Enter> out <Enter> <Esc>\n";

class MultiRun : public testing::Test {
protected:
    void SetUp() override {
        red_ = read_host_file(samples_directory() / "LANDRED.DAT");
        nir_ = read_host_file(samples_directory() / "LANDNIR.DAT");
        ASSERT_EQ(red_.size(), HEADER + LINES * PIXELS) << "the sample scenes were not built";
        ASSERT_EQ(nir_.size(), red_.size());
        ASSERT_TRUE(run_.copy_help_file());
        run_.write_file("LANDRED.DAT", red_);
        run_.write_file("LANDNIR.DAT", nir_);
    }
    void run(const std::string& script, RunResult& result) {
        run_.run(script, result);
        ASSERT_TRUE(result.problem.empty()) << result.problem;
    }
    // The saved result's pixels against rule(first image, second image) for every pixel.
    template <class Rule>
    void expect_saved(const Bytes& first, const Bytes& second, Rule rule) {
        const Bytes out = run_.read_file("out.DAT");
        ASSERT_EQ(out.size(), red_.size());
        int wrong = 0;
        size_t first_wrong = 0;
        for (size_t i = HEADER; i < out.size(); ++i) {
            const int want = rule(first[i], second[i]);
            if (out[i] != want && wrong++ == 0) first_wrong = i;
        }
        EXPECT_EQ(wrong, 0) << "first at line " << (first_wrong - HEADER) / PIXELS + 1 << " pixel "
                            << (first_wrong - HEADER) % PIXELS + 1 << ": got " << int{out[first_wrong]} << " for "
                            << int{first[first_wrong]} << ", " << int{second[first_wrong]};
    }

    void expect_ratio(const std::string& marker_keys, int x1, int y1, int x2, int y2);
    void expect_scattergram(const std::string& marker_keys, int x1, int y1, int x2, int y2);

    HeadlessRun run_;
    Bytes red_;
    Bytes nir_;
};

TEST_F(MultiRun, TheMenuAndTheFirstPrompt) {
    RunResult result;
    run(open_item(6), result);
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_TRUE(matches_golden_dump("multi_ndvi_prompt", result));
    EXPECT_EQ(dump_cells(result.dump, 18, 17, 37), "NDVI=256*(file1-file2)/(file1+file2):");
    EXPECT_EQ(dump_cells(result.dump, 19, 17, 12), "Enter file1:");
}

TEST_F(MultiRun, NdviOfNearInfraredAndRedIsHighOverVegetation) {
    RunResult result;
    run(open_item(6) + names("LANDNIR", "LANDRED") + std::string(SAVE_AND_END), result);
    EXPECT_EQ(result.exit_status, 0);
    // In whole numbers: trunc(256 (n - r) / (n + r)), clipped; both 0 gives 255.
    expect_saved(nir_, red_, [](int n, int r) {
        if (n + r == 0) return 255;
        const int v = 256 * (n - r) / (n + r);
        return v < 0 ? 0 : v > 255 ? 255 : v;
    });
    const Bytes out = run_.read_file("out.DAT");
    int vegetation = 0;
    for (size_t i = HEADER; i < out.size(); ++i) vegetation += out[i] > 60 ? 1 : 0;
    EXPECT_GT(vegetation, LINES * PIXELS / 4) << "the forest and the fields show as vegetation";
}

TEST_F(MultiRun, MaskingKeepsTheRedBandWhereTheNearInfraredLiesInTheRange) {
    // Left limit to value 60, right limit to value 215.
    std::string keys = open_item(1) + names("LANDNIR", "LANDRED");
    for (int i = 0; i < 60; ++i) keys += "<Right> ";
    keys += "{caps} ";
    for (int i = 0; i < 40; ++i) keys += "<Left> ";
    keys += "{caps} <Enter>\n";
    RunResult result;
    run(keys + std::string(SAVE_AND_END), result);
    EXPECT_EQ(result.exit_status, 0);
    expect_saved(nir_, red_, [](int n, int r) { return n >= 60 && n <= 215 ? r : 0; });
}

TEST_F(MultiRun, ArithmeticAveragesTheTwoBands) {
    RunResult result;
    run(open_item(4) + names("LANDRED", "LANDNIR") + "0.5 <Tab> 0.5 <Tab> 0 <Enter>\n" + std::string(SAVE_AND_END),
        result);
    EXPECT_EQ(result.exit_status, 0);
    // (r + n) / 2 with halves going up.
    expect_saved(red_, nir_, [](int r, int n) { return (r + n + 1) / 2; });
}

TEST_F(MultiRun, TheToggleShowsTheSecondImageFirstAndLeavesItInMemory) {
    RunResult shown;
    run(open_item(5) + names("LANDRED", "LANDNIR"), shown);
    EXPECT_EQ(shown.dump.mode, 0x10);
    EXPECT_EQ(shown.dump.page, 0) << "the first toggle of a run shows the second image";
    EXPECT_EQ(dump_cells(shown.dump, 23, 22, 41), "Image 2- Press SPACE to toggle to image 1");
    EXPECT_TRUE(matches_golden_picture("multi_toggle", run_.read_file("screen.png")));

    RunResult flipped;
    run(open_item(5) + names("LANDRED", "LANDNIR") + "<Space>", flipped);
    EXPECT_EQ(flipped.dump.page, 1);
    EXPECT_EQ(dump_cells(flipped.dump, 23, 22, 41), "Image 1- Press SPACE to toggle to image 2");

    // Left on page 0, the next toggle of the same run starts on page 1.
    RunResult twice;
    run(open_item(5) + names("LANDRED", "LANDNIR") +
            "<Esc>\n<Up> <Up> <Up> <Enter> <Down> <Down> <Down> <Down> <Enter>\n" + names("LANDRED", "LANDNIR"),
        twice);
    EXPECT_EQ(twice.dump.mode, 0x10);
    EXPECT_EQ(twice.dump.page, 1);
    EXPECT_EQ(dump_cells(twice.dump, 23, 22, 41), "Image 1- Press SPACE to toggle to image 2");

    RunResult saved;
    run(open_item(5) + names("LANDRED", "LANDNIR") + "<Esc>\n" + std::string(SAVE_AND_END), saved);
    EXPECT_EQ(saved.exit_status, 0);
    expect_saved(red_, nir_, [](int, int n) { return n; });
}

// Ratioing with the box corners (x1, y1) and (x2, y2) that the marker keys leave:
// lines through the origin (190, 287) of slopes (287 - y) / (x - 190).
void MultiRun::expect_ratio(const std::string& marker_keys, int x1, int y1, int x2, int y2) {
    RunResult result;
    run(open_item(2) + names("LANDNIR", "LANDRED") + marker_keys + " <Space> <Enter>\n" + std::string(SAVE_AND_END),
        result);
    EXPECT_EQ(result.exit_status, 0);
    const float s1 = static_cast<float>(static_cast<double>(287 - y1) / (x1 - 190));
    const float s2 = static_cast<float>(static_cast<double>(287 - y2) / (x2 - 190));
    const float gain = std::min(static_cast<float>(255.0 / static_cast<double>(s1 - s2)), 255.0f);
    const float offset = -(gain * s2);
    expect_saved(nir_, red_, [&](int n, int r) {
        if (r == 0) return 255;
        const float ratio = static_cast<float>(n) / static_cast<float>(r);
        const double v = std::trunc(static_cast<double>(gain) * ratio + offset);
        return v > 255 ? 255 : v < 0 ? 0 : static_cast<int>(v);
    });
}

TEST_F(MultiRun, RatioingWithTheStartingBox) {
    expect_ratio("", 291, 131, 370, 200);
}

TEST_F(MultiRun, RatioingWithABoxMovedByBothMarkers) {
    // A 5 left and 20 up (Caps Lock), B 3 up and 20 right.
    expect_ratio("<Left> <Left> <Left> <Left> <Left> {caps} <Up> {scroll} <Right> {caps} <Up> <Up> <Up> {scroll}", 286,
                 111, 390, 197);
}

TEST_F(MultiRun, RatioingLeftInTheBoxSelectionChangesNothing) {
    RunResult result;
    // Esc leaves the box selection, Esc the menu.
    run(open_item(2) + names("LANDNIR", "LANDRED") + "<Esc> <Esc>\n" + std::string(SAVE_AND_END), result);
    EXPECT_EQ(result.exit_status, 0);
    expect_saved(nir_, red_, [](int n, int) { return n; });
}

// The scattergram of the box (x1, y1)-(x2, y2) that the marker keys leave, over
// the image at (64, 32): a point for every pair (red, near infrared) in the box.
void MultiRun::expect_scattergram(const std::string& marker_keys, int x1, int y1, int x2, int y2) {
    RunResult result;
    run(open_item(3) + names("LANDRED", "LANDNIR") + marker_keys + " <Space> <Enter>\n", result);
    EXPECT_EQ(result.dump.page, 0);
    EXPECT_EQ(result.dump.bells, 1);
    std::array<std::array<bool, 256>, 256> present{};
    for (int row = y1 - 32 - 1; row <= y2 - 32 - 1; ++row) {
        for (int column = x1 - 64; column <= x2 - 64; ++column) {
            const size_t i = HEADER + static_cast<size_t>(row * PIXELS + column);
            present[red_[i]][nir_[i]] = true;
        }
    }
    const auto black = result.picture.at(0, 0);
    // Inside the frame: x 0-254, y 1-255.
    for (int x = 0; x < 255; ++x) {
        for (int y = 1; y < 256; ++y) {
            const bool lit = result.picture.at(192 + x, 286 - y) != black;
            ASSERT_EQ(lit, present[static_cast<size_t>(x)][static_cast<size_t>(y)]) << "red " << x << " nir " << y;
        }
    }
}

TEST_F(MultiRun, TheScattergramOfTheStartingBox) {
    // The box the load leaves.
    expect_scattergram("", 234, 117, 370, 185);
}

TEST_F(MultiRun, TheScattergramOfABoxMovedByBothMarkers) {
    // A 40 left and 20 up (Caps Lock), B 1 right and 1 down.
    expect_scattergram("{caps} <Left> <Left> <Up> {caps} {scroll} <Right> <Down> {scroll}", 194, 97, 371, 186);
}

// Any key but Esc after the bell brings the image back for the next box; the
// second scattergram replaces the first.
TEST_F(MultiRun, TheScattergramTakesAnotherBoxAfterTheBell) {
    RunResult again;
    run(open_item(3) + names("LANDRED", "LANDNIR") + "<Space> <Enter> x\n", again);
    EXPECT_EQ(again.dump.mode, 0x10);
    EXPECT_EQ(again.dump.page, 1) << "the image for a new box";
    EXPECT_EQ(again.dump.bells, 1);
    RunResult menu;
    run(open_item(3) + names("LANDRED", "LANDNIR") + "<Space> <Enter> <Esc>\n", menu);
    EXPECT_EQ(menu.dump.mode, 3);
    EXPECT_EQ(dump_cells(menu.dump, 2, 23, 32), " M U L T I - I M A G E  M E N U ");
    EXPECT_EQ(dump_cells(menu.dump, 11, 33, 12), "Scattergram.");
    EXPECT_EQ(menu.dump.attributes[11][33], 28) << "the item stays current";
}

// The screens as the user sees them: the ratio scattergram with the box markers
// on page 1, a scattergram on page 0, and the coefficient form over the menu.
TEST_F(MultiRun, ThePlotsAndTheCoefficientForm) {
    RunResult ratio;
    run(open_item(2) + names("LANDNIR", "LANDRED"), ratio);
    EXPECT_EQ(ratio.dump.page, 1);
    EXPECT_TRUE(matches_golden_picture("multi_ratio_plot", run_.read_file("screen.png")));

    RunResult scattergram;
    run(open_item(3) + names("LANDRED", "LANDNIR") +
            "{caps} <Left> <Left> <Up> {caps} {scroll} <Right> <Down> {scroll} <Space> <Enter>\n",
        scattergram);
    EXPECT_EQ(scattergram.dump.page, 0);
    EXPECT_TRUE(matches_golden_picture("multi_scattergram", run_.read_file("screen.png")));

    RunResult form;
    run(open_item(4) + names("LANDRED", "LANDNIR"), form);
    EXPECT_TRUE(matches_golden_dump("multi_coefficient_form", form));
    EXPECT_EQ(dump_cells(form.dump, 6, 20, 37), "Output = a*A + b*B + c;  Enter a,b,c:");
    EXPECT_EQ(dump_cells(form.dump, 10, 31, 17), "1    ║2    ║3    ");
    EXPECT_EQ(form.dump.cursor_row, 10);
    EXPECT_EQ(form.dump.cursor_column, 31);
}

}  // namespace
}  // namespace acceptance
