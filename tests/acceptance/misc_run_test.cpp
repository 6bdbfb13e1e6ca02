// Whole-program runs of the palette editor and the Miscellaneous menu: the
// screens against golden files, the DOS shell through the launcher's test
// command, and the blank-name rule of the main menu's dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "golden.h"
#include "harness.h"
#include "image_files.h"

namespace acceptance {
namespace {

uint8_t landscape(int line, int pixel) {
    return static_cast<uint8_t>((line / 8 * 16 + pixel / 8 * 5 + line * pixel / 64) % 256);
}

constexpr std::string_view LOAD_AND_DISPLAY =
    "<Space>                        # past the title screen\n"
    "<Enter> scene <Enter> <Enter>  # Load image., the whole image\n"
    "<Down> <Down> <Down> <Enter> <Space>  # Display image. and back\n";

class MiscRun : public ::testing::Test {
protected:
    void SetUp() override {
        run.write_file("SCENE.DAT", embedded_header_image(160, 256, landscape, "a 256 x 160 test scene\x1a"));
        if (!run.copy_help_file()) GTEST_SKIP() << "no help file was built";
    }
    HeadlessRun run;
    RunResult result;
};

TEST_F(MiscRun, ThePaletteEditorOnAnEga) {
    // Modify palette., red of entry 0 to 3, then entry 1 selected.
    const std::string script = std::string(LOAD_AND_DISPLAY) +
                               "<Down> <Down> <Down> <Down> <Down> <Down> <Down> <Enter>\n"
                               "<Right> <Up> <Up> <Up> <Left> <Up>\n";
    run.run(script, result, {"--adapter", "ega"});
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_TRUE(matches_golden_dump("palette_editor", result));
    EXPECT_TRUE(matches_golden_picture("palette_editor", run.read_file("screen.png")));
}

TEST_F(MiscRun, TheMiscellaneousMenu) {
    run.run(std::string(LOAD_AND_DISPLAY) + "<Up> <Enter> <Down>\n", result);
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_TRUE(matches_golden_dump("misc_menu", result));
    EXPECT_TRUE(matches_golden_picture("misc_menu", run.read_file("screen.png")));
}

TEST_F(MiscRun, TheHeaderTextViewer) {
    run.run(std::string(LOAD_AND_DISPLAY) + "<Up> <Enter> <Down> <Down> <Enter> <Enter>\n", result);
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(dump_cells(result.dump, 1, 0, 22), "a 256 x 160 test scene");
    EXPECT_TRUE(matches_golden_dump("header_text_viewer", result));
}

TEST_F(MiscRun, HelpOnTheItemsOfTheMiscellaneousAndHeaderMenus) {
    struct Case {
        const char* name;
        const char* keys;
        const char* first_line;
    };
    const Case cases[] = {
        {"DOS Shell.", "h", "\"DOS Shell.\" lets you type commands of the operating system."},
        {"Convert.", "<Up> <Up> h", "\"Convert.\" turns an image in the old two-file format"},
        {"Undefined.", "<Up> h", "\"Undefined.\" is a free place in the Miscellaneous menu;"},
        {"Input New Header Text.", "<Down> <Down> <Enter> <Down> h",
         "\"Input New Header Text.\" replaces the header text with what you type."},
        {"the header menu's last Undefined.", "<Down> <Down> <Enter> <Up> h",
         "\"Undefined.\" is a free place in the header menu;"},
    };
    for (const Case& c : cases) {
        run.run(std::string("<Space> <Up> <Enter> ") + c.keys + "\n", result);
        ASSERT_TRUE(result.problem.empty()) << c.name << ": " << result.problem;
        EXPECT_EQ(result.dump.page, 1) << c.name;
        const std::string line(c.first_line);
        EXPECT_EQ(dump_cells(result.dump, 2, 3, static_cast<int>(line.size())), line) << c.name;
    }
}

TEST_F(MiscRun, TheDosShellRunsTheLauncherTestCommandAndComesBackToTheMenu) {
    run.run(std::string(LOAD_AND_DISPLAY) + "<Up> <Enter> <Enter> y <Space>\n", result,
            {"--shell-command", "echo from the shell > SHELLRAN.TXT"});
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(result.exit_status, 3);
    const std::vector<uint8_t> ran = run.read_file("SHELLRAN.TXT");
    EXPECT_EQ(std::string(ran.begin(), ran.end()), "from the shell\n");
    EXPECT_EQ(dump_cells(result.dump, 7, 35, 10), "DOS Shell.");
    EXPECT_EQ(result.dump.attributes[7][35], 28);
}

TEST_F(MiscRun, AddConstantWritesItsFileAndComesBackToTheMenu) {
    run.run(std::string(LOAD_AND_DISPLAY) +
                "<Up> <Enter> <Down> <Down> <Down> <Enter> scene <Enter> plus <Enter> 10 <Enter>\n",
            result);
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    const std::vector<uint8_t> in = run.read_file("SCENE.DAT");
    const std::vector<uint8_t> out = run.read_file("plus.dat");
    ASSERT_EQ(out.size(), in.size());
    for (size_t i = 512; i < in.size(); ++i) ASSERT_EQ(out[i], std::min(255, in[i] + 10)) << i;
    EXPECT_EQ(dump_cells(result.dump, 13, 33, 13), "Add Constant.");
}

TEST(BlankNameRun, SaveImageRingsAndAsksAgainInsteadOfWritingDotDat) {
    HeadlessRun run;
    run.write_file("SCENE.DAT", embedded_header_image(20, 16, landscape, "small"));
    if (!run.copy_help_file()) GTEST_SKIP() << "no help file was built";
    RunResult result;
    // Save image. is the ninth item: Right from Load image.
    run.run(std::string(LOAD_AND_DISPLAY) + "<Right> <Enter> <Enter>\n", result);
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(result.dump.bells, 1);
    EXPECT_EQ(dump_cells(result.dump, 6, 17, 17), "Enter a filename:");
    EXPECT_FALSE(std::filesystem::exists(run.directory() / ".DAT"));
}

TEST(BlankNameRun, LoadImageRingsAndAsksAgain) {
    HeadlessRun run;
    if (!run.copy_help_file()) GTEST_SKIP() << "no help file was built";
    run.write_file(".DAT", embedded_header_image(20, 16, landscape, "hidden"));
    RunResult result;
    run.run("<Space> <Enter> <Enter>\n", result);
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(result.dump.bells, 1);
    EXPECT_EQ(dump_cells(result.dump, 6, 17, 15), "Enter filename:");
}

}  // namespace
}  // namespace acceptance
