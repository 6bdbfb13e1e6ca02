// Whole-program runs of the Filters menu: the file filters on a sample scene,
// smoothing watched on the screen, and the histogram counted afresh afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "filters/scalar_reference.h"
#include "golden.h"
#include "harness.h"
#include "image_files.h"

namespace acceptance {
namespace {

namespace fs = std::filesystem;

// Each script piece ends in a newline, so tests can join pieces freely and a "#" remark in a later
// piece starts on a line of its own.
constexpr std::string_view TITLE = "<Space>\n";
constexpr std::string_view LOAD_LANDRED = "<Enter> LANDRED <Enter> <Enter>\n";
// The moves are relative to the main menu's highlight. The same text is used straight after the
// title, after a load and after leaving the histogram, so it relies on the highlight standing at
// the same item each time.
constexpr std::string_view FILTERS = "<Down> <Down> <Down> <Down> <Right> <Enter>\n";
constexpr std::string_view HISTOGRAM = "<Down> <Down> <Down> <Down> <Enter>\n";

// A file that cannot be opened gives an empty vector, not an error. Tests that slice off the first
// 512 bytes therefore assert the size first; without that, begin() + 512 would lie past the end.
std::vector<uint8_t> sample_scene(std::string_view name) {
    const fs::path path = fs::path(SPARN_BUILD_DATA_DIR).parent_path() / "samples" / name;
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// GoogleTest builds a new fixture for each test, so every test gets its own run directory. Runs
// within one test share that directory: a scene is written once and read by several runs, and an
// output stays until something replaces it.
class FiltersRun : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test compares screens without
    // the help file in place.
    void SetUp() override { ASSERT_TRUE(run_.copy_help_file()); }
    // ASSERT_TRUE returns from this helper alone, which must be void for that; the calling test is
    // marked failed but goes on with its next line.
    void run(std::string_view script, RunResult& result) {
        run_.run(script, result);
        ASSERT_TRUE(result.problem.empty()) << result.problem;
    }
    HeadlessRun run_;
};

TEST_F(FiltersRun, TheMenuScreen) {
    RunResult result;
    // The script stops inside the menu on purpose: the dump then shows the screen on which the
    // program was waiting for its next key. For the same reason the exit status is not checked
    // here.
    run(std::string(TITLE) + std::string(FILTERS) + "<Down> <Down>", result);
    EXPECT_TRUE(matches_golden_dump("filters_menu", result));
}

TEST_F(FiltersRun, TheKernelEditorOverTheMenu) {
    const std::vector<uint8_t> scene = sample_scene("LANDRED.DAT");
    // A 512-byte header and 512 lines of 256 pixels, one byte each, make 131,584 bytes.
    ASSERT_EQ(scene.size(), 512u + 512 * 256);
    run_.write_file("LANDRED.DAT", scene);
    RunResult result;
    // Two kernel fields are filled, and the script ends after the second <Tab>, so the golden
    // screen also fixes how the editor looks with the third field current.
    run(std::string(TITLE) + std::string(FILTERS) + "<Down> <Down> <Enter> landred <Enter> -1 <Tab> 0 <Tab>", result);
    EXPECT_TRUE(matches_golden_dump("filters_kernel_editor", result));
}

TEST_F(FiltersRun, TheThreeFileFiltersOnTheRedBandEqualTheScalarFilters) {
    const std::vector<uint8_t> scene = sample_scene("LANDRED.DAT");
    ASSERT_EQ(scene.size(), 512u + 512 * 256);
    run_.write_file("LANDRED.DAT", scene);
    RunResult result;
    // All three filters run in one session, and each block of moves starts again from the menu's
    // first position. The two <Esc> at the end leave the program, which is why an exit status of 0
    // can be expected here.
    run(std::string(TITLE) + std::string(FILTERS) +
            "<Down> <Down> <Enter> landred <Enter> <Enter>   # 3x3 Filter., the kernel 1 ... 9\n"
            "<Down> <Down> <Down> <Enter> landred <Enter>    # Texture Filter.\n"
            "<Down> <Down> <Down> <Down> <Enter> landred <Enter>  # Median Filter.\n"
            "<Esc> <Esc>",
        result);
    EXPECT_EQ(result.exit_status, 0);
    const std::vector<uint8_t> pixels(scene.begin() + 512, scene.end());
    const std::pair<std::string_view, filters_reference::Operation> outputs[] = {
        {"3x3.dat", filters_reference::Operation::KERNEL},
        {"texture.dat", filters_reference::Operation::TEXTURE},
        {"median.dat", filters_reference::Operation::MEDIAN},
    };
    // The program's files are checked in two parts: the first 512 bytes must be the scene's own
    // header, and the rest must equal what the reference filter computes from the pixels.
    for (const auto& [name, operation] : outputs) {
        const std::vector<uint8_t> output = run_.read_file(name);
        // This has to be fatal: the three-iterator std::equal calls below never look at the end of
        // output, so a shorter file would be read past its end.
        ASSERT_EQ(output.size(), scene.size()) << name;
        EXPECT_TRUE(std::equal(scene.begin(), scene.begin() + 512, output.begin())) << name << ": the header";
        // The script accepts the kernel editor with a bare <Enter>, so a default-constructed
        // Kernel must hold the same values the editor offers. Changing one default without the
        // other breaks the comparison.
        const std::vector<uint8_t> expected =
            filters_reference::filter_image(operation, filters::Kernel{}, pixels, 256, 512);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), output.begin() + 512)) << name;
    }
}

// NARROW is not a multiple of 8 wide; WIDE's 1,000 pixels are more than the
// image in memory holds, but the file filters take its lines whole.
TEST_F(FiltersRun, TheNarrowAndTheWideSceneAreFilteredWhole) {
    // Each shape is lines first, then pixels per line: NARROW.DAT has 512 + 100 * 100 = 10,512
    // bytes and WIDE.DAT has 512 + 200 * 1000 = 200,512.
    const std::pair<std::string_view, std::pair<int, int>> scenes[] = {{"NARROW", {100, 100}}, {"WIDE", {200, 1000}}};
    for (const auto& [scene_name, shape] : scenes) {
        const auto [lines, pixels] = shape;
        const std::string file = std::string(scene_name) + ".DAT";
        const std::vector<uint8_t> scene = sample_scene(file);
        ASSERT_EQ(scene.size(), 512u + static_cast<size_t>(lines) * pixels) << file;
        run_.write_file(file, scene);
        const std::string name(scene_name);
        RunResult result;
        // Nine weights are typed with eight <Tab> between them, and <Enter> accepts the editor
        // from the ninth field.
        run(std::string(TITLE) + std::string(FILTERS) + "<Down> <Down> <Enter> " + name + " <Enter>" +
                "\n-1 <Tab> -1 <Tab> -1 <Tab> -1 <Tab> 8 <Tab> -1 <Tab> -1 <Tab> -1 <Tab> -1 <Enter>\n"
                "<Down> <Down> <Down> <Enter> " +
                name + " <Enter>\n<Down> <Down> <Down> <Down> <Enter> " + name + " <Enter>\n<Esc> <Esc>",
            result);
        EXPECT_EQ(result.exit_status, 0) << file;
        const std::vector<uint8_t> image(scene.begin() + 512, scene.end());
        // The nine weights must repeat those typed in the script, in the same order. They add up
        // to 8 - 8 = 0, so an even area gives a weighted sum of 0. The script does not type the
        // last two values, so they have to agree with what the editor holds.
        const filters::Kernel edges{{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 128};
        const std::pair<std::string_view, filters_reference::Operation> outputs[] = {
            {"3x3.dat", filters_reference::Operation::KERNEL},
            {"texture.dat", filters_reference::Operation::TEXTURE},
            {"median.dat", filters_reference::Operation::MEDIAN},
        };
        for (const auto& [output_name, operation] : outputs) {
            // Both scenes write the same three output names in one directory. The size check also
            // catches a file left over from the first scene, since the two sizes differ.
            const std::vector<uint8_t> output = run_.read_file(output_name);
            ASSERT_EQ(output.size(), scene.size()) << file << " " << output_name;
            EXPECT_TRUE(std::equal(scene.begin(), scene.begin() + 512, output.begin()))
                << output_name << ": the header";
            const std::vector<uint8_t> expected =
                filters_reference::filter_image(operation, edges, image, lines, pixels);
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), output.begin() + 512))
                << file << " " << output_name;
        }
    }
}

// The Roberts cross of every 2 x 2 block, its low 8 bits at the block's upper-left
// pixel; the last line and the last pixel of every line keep their values.
std::vector<uint8_t> roberts_cross(const std::vector<uint8_t>& image, int lines, int pixels) {
    // Starting from a copy is what leaves the last line and last column unchanged, as the loops
    // stop one short of each.
    std::vector<uint8_t> out = image;
    const auto at = [&](int l, int p) { return int{image[static_cast<size_t>(l) * pixels + p]}; };
    for (int l = 0; l + 1 < lines; ++l) {
        for (int p = 0; p + 1 < pixels; ++p) {
            // The two diagonal differences can add up to 510, so the sum may exceed a byte. With
            // 255 against 0 and 200 against 0 the sum is 455, and 455 % 256 stores 199; it wraps
            // and is not clipped to 255.
            const int sum = std::abs(at(l, p) - at(l + 1, p + 1)) + std::abs(at(l + 1, p) - at(l, p + 1));
            out[static_cast<size_t>(l) * pixels + p] = static_cast<uint8_t>(sum % 256);
        }
    }
    return out;
}

TEST_F(FiltersRun, GradientsOnTheNarrowSceneLeaveInMemoryWhatTheScreenShows) {
    const std::vector<uint8_t> scene = sample_scene("NARROW.DAT");
    ASSERT_EQ(scene.size(), 512u + 100 * 100);
    run_.write_file("NARROW.DAT", scene);
    // Every run is a new process with nothing in memory, so the runs below all repeat this whole
    // script before going on with their own keys.
    const std::string gradients =
        std::string(TITLE) + "<Enter> NARROW <Enter> <Enter>\n" + std::string(FILTERS) + "<Down> <Enter>\n";
    RunResult watched;
    // The script ends right after the filter is started, so the picture taken is the one the
    // filter itself drew.
    run(gradients, watched);
    EXPECT_EQ(watched.dump.mode, 0x10);
    EXPECT_EQ(watched.dump.page, 1);

    // Any key, then "Save image." and "Display image." from the main menu.
    RunResult saved;
    run(gradients + "<Space> <Esc> <Right> <Enter> GRAD <Enter>\n", saved);
    const std::vector<uint8_t> output = run_.read_file("GRAD.DAT");
    ASSERT_EQ(output.size(), scene.size());
    const std::vector<uint8_t> expected =
        roberts_cross(std::vector<uint8_t>(scene.begin() + 512, scene.end()), 100, 100);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), output.begin() + 512));

    RunResult displayed;
    run(gradients + "<Space> <Esc> <Down> <Down> <Down> <Enter>\n", displayed);
    EXPECT_EQ(displayed.dump.page, 1);
    // The size is asserted before the comparison so that two empty pictures cannot pass as equal;
    // 640 * 350 * 3 is 672,000 bytes.
    ASSERT_EQ(watched.picture.rgb.size(), 640u * 350 * 3);
    EXPECT_EQ(displayed.picture.rgb, watched.picture.rgb)
        << "the last line drawn while filtering is the image in memory";
}

TEST_F(FiltersRun, SmoothingIsWatchedAndTheHistogramIsCountedAfresh) {
    run_.write_file("LANDRED.DAT", sample_scene("LANDRED.DAT"));
    RunResult before;
    // The histogram of the untouched scene, kept as the base for the comparison at the end.
    run(std::string(TITLE) + std::string(LOAD_LANDRED) + std::string(HISTOGRAM), before);
    RunResult smoothing;
    run(std::string(TITLE) + std::string(LOAD_LANDRED) + std::string(HISTOGRAM) + "<Esc>\n" + std::string(FILTERS) +
            "<Enter>",
        smoothing);
    EXPECT_EQ(smoothing.dump.mode, 0x10);
    EXPECT_EQ(smoothing.dump.page, 1);
    // screen.png must be read before the next run, which deletes it and writes its own.
    EXPECT_TRUE(matches_golden_picture("filters_smoothed", run_.read_file("screen.png")));
    RunResult after;
    // The histogram is opened before smoothing as well as after it, so counts remembered from the
    // first view would show up in the second and fail the test.
    run(std::string(TITLE) + std::string(LOAD_LANDRED) + std::string(HISTOGRAM) + "<Esc>\n" + std::string(FILTERS) +
            "<Enter> <Space> <Esc>\n" + std::string(HISTOGRAM),
        after);
    // The same view, but smoothed: a smaller spread.
    EXPECT_EQ(dump_cells(after.dump, 0, 4, 30), dump_cells(before.dump, 0, 4, 30));
    // Row 0 from column 4 must stay the same, which shows that both dumps are of the same view;
    // row 1 is compared over all 80 columns and must have changed.
    EXPECT_NE(dump_cells(after.dump, 1, 0, 80), dump_cells(before.dump, 1, 0, 80));
}

}  // namespace
}  // namespace acceptance
