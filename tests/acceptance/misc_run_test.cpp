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

// Afterwards the menu bar stands on Load image. again, so the keys appended by a test are counted
// from there; one Up wraps round to the Miscellaneous menu.
constexpr std::string_view LOAD_AND_DISPLAY =
    "<Space>                        # past the title screen\n"
    "<Enter> scene <Enter> <Enter>  # Load image., the whole image\n"
    "<Down> <Down> <Down> <Enter> <Space>  # Display image. and back\n";

class MiscRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The 0x1A follows the 22 visible characters of the text. It has to stay last in the
        // literal, since a hex escape would swallow any hex digits after it.
        run.write_file("SCENE.DAT", embedded_header_image(160, 256, landscape, "a 256 x 160 test scene\x1a"));
        // A skip in SetUp also keeps the test body from running.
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
    // The script runs out while the editor is still open, and the run is expected to report 3;
    // runs that leave the program with Esc expect 0.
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

// The first Enter opens the header menu from the third item, the second picks that menu's first
// item. The cells checked are exactly the 22 characters before the 0x1A.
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
    // The keys start on the first item of the Miscellaneous menu, with no image loaded. Up wraps
    // to the last item, so two of them reach the last but one; the header menu wraps in the same
    // way.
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
        // Only as many cells as the expected text is long are compared, so the rest of the row may
        // hold anything.
        EXPECT_EQ(dump_cells(result.dump, 2, 3, static_cast<int>(line.size())), line) << c.name;
    }
}

TEST_F(MiscRun, TheDosShellRunsTheLauncherTestCommandAndComesBackToTheMenu) {
    run.run(std::string(LOAD_AND_DISPLAY) + "<Up> <Enter> <Enter> y <Space>\n", result,
            {"--shell-command", "echo from the shell > SHELLRAN.TXT"});
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(result.exit_status, 3);
    const std::vector<uint8_t> ran = run.read_file("SHELLRAN.TXT");
    // The shell drops the blank before the redirection and echo adds the newline, so the file
    // holds just the words and a line feed.
    EXPECT_EQ(std::string(ran.begin(), ran.end()), "from the shell\n");
    EXPECT_EQ(dump_cells(result.dump, 7, 35, 10), "DOS Shell.");
    // 28 is the attribute of the current item, so the menu has come back with DOS Shell. still
    // selected.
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
    // Comparison starts after the 512-byte header. Sums stop at 255 instead of wrapping: 240
    // becomes 250, but 250 becomes 255.
    for (size_t i = 512; i < in.size(); ++i) ASSERT_EQ(out[i], std::min(255, in[i] + 10)) << i;
    EXPECT_EQ(dump_cells(result.dump, 13, 33, 13), "Add Constant.");
}

// Neighbouring pixels differ by 3 and neighbouring lines by 5, modulo 256. Neither is a multiple
// of 8, so under a palette that shows the low three bits a window off by one pixel or line gets
// other colours.
uint8_t sloping(int line, int pixel) {
    return static_cast<uint8_t>((line * 5 + pixel * 3) % 256);
}

TEST(Vga256Run, TheRealCursorChoosesTheCentreOfThe256ColourWindow) {
    HeadlessRun run;
    if (!run.copy_help_file()) GTEST_SKIP() << "no help file was built";
    run.write_file("WIDE.DAT", embedded_header_image(256, 512, sloping, "512 x 256"));
    // Entry k is red with bit 0 of k, green with bit 1, blue with bit 2, each 0 or 63.
    std::vector<uint8_t> palette(1024, 0);
    // Entries are four bytes apart and the fourth byte stays 0. Entry 5 (binary 101) gets red 63,
    // green 0, blue 63.
    for (size_t k = 0; k < 256; ++k) {
        for (size_t c = 0; c < 3; ++c) palette[4 * k + c] = (k >> c & 1) != 0 ? 63 : 0;
    }
    run.write_file("BITS.VGA", palette);
    // The cursor starts at (234, 117); three steps of 20 to the right put it at (294, 117).
    // The window then starts at pixel 294 - 64 - 150 = 80; its top, 117 - 32 - 100, is
    // clamped to line 1.
    RunResult result;
    run.run(
        "<Space> <Enter> wide <Enter> <Enter> <Down> <Down> <Down> <Enter> <Space>\n"
        "<Up> <Enter> <Down> <Enter> y BITS.VGA <Enter>\n"
        "{caps} <Right> <Right> <Right> {caps} <Enter>\n",
        result);
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(result.dump.mode, 0x13);
    ASSERT_EQ(result.picture.width_px, 320);
    ASSERT_EQ(result.picture.height_px, 200);
    // The expected colour on the screen: the palette's 63 is full intensity and appears as 255 in
    // the picture. Only the low three bits of the index matter.
    auto colour_of = [](int index) {
        return std::array<uint8_t, 3>{static_cast<uint8_t>((index & 1) != 0 ? 255 : 0),
                                      static_cast<uint8_t>((index & 2) != 0 ? 255 : 0),
                                      static_cast<uint8_t>((index & 4) != 0 ? 255 : 0)};
    };
    for (int y = 0; y < 200; y += 7) {
        for (int x = 0; x < 300; x += 3) {
            ASSERT_EQ(result.picture.at(x, y), colour_of(sloping(y, 79 + x))) << x << "," << y;
        }
        // The window is 300 pixels wide; column 305 lies in the gap between it and the colour bar
        // and must show colour 0.
        EXPECT_EQ(result.picture.at(305, y), colour_of(0)) << y;
    }
    // The colour bar: value 255 at the top, 0 at the bottom, through the identity mapping.
    EXPECT_EQ(result.picture.at(315, 0), colour_of(255));
    EXPECT_EQ(result.picture.at(315, 199), colour_of(0));
}

// The second Enter confirms an empty name. One bell and the prompt still on the screen show that
// the name was refused, and the directory check that nothing was written under the bare extension.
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
    // With this file present, an empty name that merely got its extension added would find a valid
    // image and load without complaint. The bell therefore proves that the name itself is refused.
    run.write_file(".DAT", embedded_header_image(20, 16, landscape, "hidden"));
    RunResult result;
    run.run("<Space> <Enter> <Enter>\n", result);
    ASSERT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(result.dump.bells, 1);
    EXPECT_EQ(dump_cells(result.dump, 6, 17, 15), "Enter filename:");
}

}  // namespace
}  // namespace acceptance
