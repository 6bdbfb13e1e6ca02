/*
 * Runs the 256-colour display at three depths: the picture alone, the cursor that picks its centre
 * followed by the picture, and the whole command with its questions and palette file dialog. Keys
 * are pressed before each run, which ends with RETURNED when the function under test comes back or
 * with WAITING when it wants a key that is not there. The picture tests rely on the second
 * outcome: the 320 x 200 screen stays up for its pixels and colour table to be read. Expected
 * pixels come from the same value functions that filled the image.
 */
#include "colour/vga_256_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour_test_support.h"
#include "formats/vga_remap.h"
#include "support/test_machine.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace {

using test_support::RETURNED;
constexpr int WAITING = 3;

// One pixel to the right adds 1 and one line down adds 3, modulo 256, so a window misplaced by a
// single step shows different values.
uint8_t diagonal(int line, int pixel) {
    return static_cast<uint8_t>((line * 3 + pixel) % 256);
}

class VgaPicture : public ::testing::Test {
protected:
    // Only the first corner of the selection box is set, as it alone carries the cursor position.
    // With identity true the pixel values appear unchanged as colour indices; with false they pass
    // through the mapping built from the LUT.
    int show(colour_test::DisplayedImage& image, int x1, int y1, bool identity) {
        image.state.selection.selection_box.x1 = static_cast<int16_t>(x1);
        image.state.selection.selection_box.y1 = static_cast<int16_t>(y1);
        return test_support::run_until_end([&] {
            colour::Vga256Items items = image.items();
            colour::show_vga_picture(items, identity);
        });
    }
    uint8_t at(int x, int y) const { return pc.machine.video.pixel_256(x, y); }

    test_support::TestPc pc;
};

TEST_F(VgaPicture, A512By256ImageShowsThe300By200WindowAroundTheCursor) {
    colour_test::DisplayedImage image(256, 512, diagonal);
    const image::ViewRecord& view = image.state.image.view;
    // The cursor on pixel 256 of line 128: the window is pixels 106-405 of lines 28-227.
    ASSERT_EQ(show(image, view.origin_column + 256, view.origin_row + 128, true), WAITING);
    EXPECT_EQ(pc.machine.video.mode(), 0x13);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) ASSERT_EQ(at(x, y), diagonal(27 + y, 105 + x)) << x << "," << y;
    }
    // The table holds the grey default: entry k is grey k / 4.
    for (int k : {0, 5, 128, 255}) {
        const pc::Rgb6 c = pc.machine.video.colour(k);
        EXPECT_EQ(c.r, k / 4);
        EXPECT_EQ(c.g, k / 4);
        EXPECT_EQ(c.b, k / 4);
    }
}

TEST_F(VgaPicture, TheWindowIsClampedToTheImage) {
    // Cursor positions are offsets from the image's origin on the screen, while the expected
    // window counts pixels and lines from 1. Unclamped, the window starts at offset - 150 and
    // offset - 100: (256, 128) gives 106 and 28. Offset (510, 250) would give 360 and 150, but a
    // full window in 512 x 256 can start no later than 213 and 57.
    struct Case {
        const char* name;
        int x1_from_origin, y1_from_origin;
        int first_pixel, first_line;
    };
    const Case cases[] = {
        {"near the left and top edges", 10, 5, 1, 1},
        {"near the right and bottom edges", 510, 250, 213, 57},
        {"at the centre", 256, 128, 106, 28},
    };
    for (const Case& c : cases) {
        colour_test::DisplayedImage image(256, 512, diagonal);
        const image::ViewRecord& view = image.state.image.view;
        ASSERT_EQ(show(image, view.origin_column + c.x1_from_origin, view.origin_row + c.y1_from_origin, true), WAITING)
            << c.name;
        EXPECT_EQ(at(0, 0), diagonal(c.first_line - 1, c.first_pixel - 1)) << c.name;
        // The far corner is line first_line + 199 and pixel first_pixel + 299 counted from 1,
        // hence one less here. At the right and bottom edges that is (255, 511), the last pixel of
        // the image.
        EXPECT_EQ(at(299, 199), diagonal(c.first_line + 198, c.first_pixel + 298)) << c.name;

        // The window calculation is also called directly, so a wrong placement can be told from a
        // wrong drawing.
        colour::VgaWindow window;
        colour::place_vga_window(view.origin_column + c.x1_from_origin, view.origin_row + c.y1_from_origin, view,
                                 window);
        EXPECT_EQ(window.first_pixel, c.first_pixel) << c.name;
        EXPECT_EQ(window.last_pixel, c.first_pixel + 299) << c.name;
        EXPECT_EQ(window.first_line, c.first_line) << c.name;
        EXPECT_EQ(window.last_line, c.first_line + 199) << c.name;
    }
}

// Values stay within 100-199 and never reach 0, so image pixels differ in value from the filler
// around them.
uint8_t bright(int line, int pixel) {
    return static_cast<uint8_t>(100 + (line + pixel) % 100);
}

TEST_F(VgaPicture, ASmallImageFillsItsRowsWithMapping0AndLeavesTheRowsBelowBlack) {
    colour_test::DisplayedImage image(120, 100, bright);
    const image::ViewRecord& view = image.state.image.view;
    ASSERT_EQ(show(image, view.origin_column + 50, view.origin_row + 60, false), WAITING);
    colour::VgaWindow window;
    colour::place_vga_window(view.origin_column + 50, view.origin_row + 60, view, window);
    EXPECT_EQ(window.first_pixel, 1);
    EXPECT_EQ(window.last_pixel, 100);
    EXPECT_EQ(window.first_line, 1);
    EXPECT_EQ(window.last_line, 120);
    formats::VgaMapping mapping{};
    // The expected mapping comes from the same builder and the image's own LUT. The test therefore
    // checks where the mapping is applied, not the numbers in it.
    formats::build_vga_remap(image.state.display.LUT.file_bytes(), false, mapping);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 100; ++x) ASSERT_EQ(at(x, y), mapping[bright(y, x)]) << x << "," << y;
        // The rest of an image row, up to the picture's 300 columns, is treated as value 0 and
        // mapped, whereas the rows below the image hold plain index 0.
        for (int x = 100; x < 300; ++x) ASSERT_EQ(at(x, y), mapping[0]) << x << "," << y;
    }
    for (int y = 120; y < 200; ++y) {
        // The check stops at column 309 because the colour bar begins at 310 and runs down the
        // full height.
        for (int x = 0; x < 310; ++x) ASSERT_EQ(at(x, y), 0) << x << "," << y;
    }
}

TEST_F(VgaPicture, TheColourBarShowsTheMappingFrom255AtTheTopTo0AtTheBottom) {
    colour_test::DisplayedImage image(256, 512, diagonal);
    // Colour 0 below 64, colour 15 from 192 on: the mapping stretches 64 ... 191.
    for (int v = 0; v < 256; ++v) {
        image.state.display.LUT.set(static_cast<size_t>(v), image::ColourIndex(v < 64 ? 0 : v < 192 ? 7 : 15));
    }
    ASSERT_EQ(show(image, 320, 175, false), WAITING);
    // Row r shows value (199 - r) x 255 / 199 rounded: 255, 159, 127, 63, 0.
    const std::pair<int, int> rows[] = {{0, 255}, {75, 190}, {100, 126}, {150, 0}, {199, 0}};
    for (auto [row, index] : rows) {
        for (int x = 310; x <= 319; ++x) EXPECT_EQ(at(x, row), index) << x << " row " << row;
        // Ten black columns separate the picture from the bar.
        for (int x = 300; x <= 309; ++x) EXPECT_EQ(at(x, row), 0) << x << " row " << row;
    }
}

TEST_F(VgaPicture, ComponentsAbove63AreTakenModulo64AsTheColourTableDoes) {
    colour_test::DisplayedImage image(100, 100, diagonal);
    // Red sits in the low byte, green in the next and blue in the third. Modulo 64, 100 becomes 36
    // and 64 becomes 0, while 63 stays.
    image.state.display.vga_palette[1] = 100 | 64 << 8 | 63 << 16;
    // 0xFF becomes 63, 0xC1 = 193 becomes 193 - 3 x 64 = 1, and 0x40 becomes 0.
    image.state.display.vga_palette[2] = 0xFF | 0xC1 << 8 | 0x40 << 16;
    ASSERT_EQ(show(image, 320, 175, true), WAITING);
    const pc::Rgb6 one = pc.machine.video.colour(1);
    EXPECT_EQ(one.r, 36);
    EXPECT_EQ(one.g, 0);
    EXPECT_EQ(one.b, 63);
    const pc::Rgb6 two = pc.machine.video.colour(2);
    EXPECT_EQ(two.r, 63);
    EXPECT_EQ(two.g, 1);
    EXPECT_EQ(two.b, 0);
}

TEST_F(VgaPicture, AnyKeyEndsItInThe16ColourMode) {
    colour_test::DisplayedImage image(100, 100, diagonal);
    pc.press("Space");
    ASSERT_EQ(show(image, 320, 175, true), RETURNED);
    EXPECT_EQ(pc.machine.video.mode(), ui::MODE_EGA);
}

class VgaView : public ::testing::Test {
protected:
    int show(const std::vector<std::string>& keys) {
        // "caps" flips Caps Lock instead of pressing a key, so a list holds it twice to put it on
        // and off again around the large steps.
        for (const std::string& key : keys) key == "caps" ? pc.toggle_caps() : pc.press(key);
        return test_support::run_until_end([&] {
            colour::Vga256Items items = image.items();
            colour::show_vga_view(items, true);
        });
    }
    uint8_t at(int x, int y) const { return pc.machine.video.pixel_256(x, y); }

    test_support::TestPc pc;
    colour_test::DisplayedImage image{256, 512, diagonal};
};

TEST_F(VgaView, TheCursorChoosesTheCentreOfTheWindow) {
    image::SharedState& s = image.state;
    // 7 and 9 are marks in the second corner, which the cursor must leave untouched.
    s.selection.selection_box = {static_cast<int16_t>(s.image.view.origin_column + 200),
                                 static_cast<int16_t>(s.image.view.origin_row + 128), 7, 9};
    // Three steps of 20 pixels to the right: the centre is pixel 261 of line 128, so the
    // window starts at pixel 110 of line 28.
    ASSERT_EQ(show({"caps", "Right", "Right", "Right", "caps", "Enter"}), WAITING);
    EXPECT_EQ(pc.machine.video.mode(), 0x13);
    EXPECT_EQ(s.selection.selection_box.x1, s.image.view.origin_column + 260);
    EXPECT_EQ(s.selection.selection_box.y1, s.image.view.origin_row + 128);
    EXPECT_EQ(s.selection.selection_box.x2, 7);
    EXPECT_EQ(s.selection.selection_box.y2, 9);
    EXPECT_EQ(at(0, 0), diagonal(27, 109));
    EXPECT_EQ(at(299, 199), diagonal(226, 408));
    EXPECT_EQ(s.selection.cursor_mode, image::CursorMode::FROM_MENU) << "the main menu's cursor_mode is left alone";
}

TEST_F(VgaView, EscInTheCursorShowsNothingIn256Colours) {
    image::SharedState& s = image.state;
    s.selection.selection_box = {static_cast<int16_t>(s.image.view.origin_column + 200),
                                 static_cast<int16_t>(s.image.view.origin_row + 128), 7, 9};
    // Right moves the cursor before Esc, so the unchanged box below shows that the move was
    // dropped and not merely that nothing happened.
    ASSERT_EQ(show({"Right", "Esc"}), RETURNED);
    EXPECT_EQ(pc.machine.video.mode(), ui::MODE_EGA);
    EXPECT_EQ(pc.machine.video.display_page(), 1);
    EXPECT_EQ(s.selection.selection_box.x1, s.image.view.origin_column + 200);
    EXPECT_EQ(s.selection.selection_box.y1, s.image.view.origin_row + 128);
    EXPECT_EQ(s.selection.cursor_mode, image::CursorMode::FROM_MENU);
}

class Vga256Command : public ::testing::Test {
protected:
    int run(bool available, const std::vector<std::string>& keys) {
        // Single characters are typed as text, and longer strings are names of keys such as
        // "Space".
        for (const std::string& key : keys) key.size() == 1 ? pc.type(key) : pc.press(key);
        return test_support::run_until_end([&] {
            colour::Vga256Items items = image.items();
            // The command's result tells its caller whether to go back to the main menu; it is
            // kept for the tests to check.
            leave_menu = colour::vga_256_command(pc.machine.dos, items, available);
        });
    }
    // The 46 columns 17 to 62, the inside of the message box up to its frame at column 63. field()
    // pads the expected text to the same width, so leftovers of an earlier, longer message make
    // the comparison fail.
    std::string row(int r) const { return pc.row_text(r, 0).substr(17, 46); }
    static std::string field(std::string_view text) {
        std::string s(text);
        s.resize(46, ' ');
        return s;
    }

    test_support::TestPc pc;
    // Palette files written by the tests land in this directory, where the dialog finds them by
    // bare name.
    colour_test::ScratchDirectory directory;
    colour_test::DisplayedImage image{100, 100, diagonal};
    bool leave_menu = false;
};

TEST_F(Vga256Command, WithoutTheModeItSaysSoAndWaitsForAKey) {
    ASSERT_EQ(run(false, {}), WAITING);
    EXPECT_EQ(row(18), field("SORRY - THIS GRAPHICS MODE NOT SUPPORTED"));
    EXPECT_EQ(row(19), field("Hit any key to continue."));
    // Every run starts the command afresh, so this one repeats the message and then takes the key.
    ASSERT_EQ(run(false, {"Space"}), RETURNED);
    EXPECT_FALSE(leave_menu);
}

TEST_F(Vga256Command, WithoutADisplayedImageItSendsTheUserBackToTheMainMenu) {
    image.state.image.image_displayed = false;
    ASSERT_EQ(run(true, {"x"}), RETURNED);
    EXPECT_EQ(row(18), field("No image displayed, please display image"));
    EXPECT_TRUE(leave_menu);
}

TEST_F(Vga256Command, ThePaletteQuestion) {
    ASSERT_EQ(run(true, {}), WAITING);
    EXPECT_EQ(row(18), field("Do you want to load a VGA 256 colour palette?"));
    // Esc at the question gives up the whole command: the screen is still in text mode 3.
    ASSERT_EQ(run(true, {"Esc"}), RETURNED);
    EXPECT_EQ(pc.machine.video.mode(), 3) << "Esc shows no picture";
    ASSERT_EQ(run(true, {"q"}), WAITING);
    EXPECT_EQ(row(18), field("Please answer the question [y/n] !"));
    ASSERT_EQ(run(true, {"y"}), WAITING);
    EXPECT_EQ(row(18), field("Enter palette filename:"));
}

TEST_F(Vga256Command, EachAnswerStandsBehindItsQuestionInsideTheBox) {
    // The question runs from column 17 to its "?" at column 61; the box's frame is column 63.
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        std::string_view row_18;
        int answer_column;
    };
    // The first question is 45 characters long, so its answer goes directly behind it at 17 + 45 =
    // 62, the last column before the frame. The second has 34 characters and leaves room for a
    // blank: 17 + 34 + 1 = 52.
    const Case cases[] = {
        {"the question", {}, "Do you want to load a VGA 256 colour palette?", 62},
        {"after a wrong key", {"q"}, "Please answer the question [y/n] !", 52},
    };
    for (const Case& c : cases) {
        // Homing the cursor keeps the position left by the previous case from passing for this
        // one's.
        pc.machine.video.set_cursor(0, 0, 0);
        ASSERT_EQ(run(true, c.keys), WAITING) << c.name;
        EXPECT_EQ(row(18), field(c.row_18)) << c.name;
        EXPECT_EQ(pc.machine.video.cursor_row(0), 18) << c.name;
        EXPECT_EQ(pc.machine.video.cursor_column(0), c.answer_column) << c.name;
    }
    // In the Miscellaneous menu's box a second wrong key is echoed inside it: the frame stays whole.
    ui::open_box(ui::BoxRecord{0, 15, 17, 63, 20, 0x2E}, ui::FRAME_POPUP);
    ASSERT_EQ(run(true, {"q", "k"}), WAITING);
    EXPECT_EQ(row(18), field("Please answer the question [y/n] !"));
    EXPECT_EQ(pc.row_text(18, 0)[63], '\xB3');
}

// Four bytes for each entry, red, green, blue and a zero, with components kept below 64. 1024
// bytes make the full 256 entries.
std::vector<uint8_t> palette_file(size_t bytes) {
    std::vector<uint8_t> file(bytes);
    for (size_t i = 0; i < bytes; ++i) file[i] = static_cast<uint8_t>(i % 4 == 3 ? 0 : (i * 7) % 64);
    return file;
}

TEST_F(Vga256Command, APaletteFileOf1024BytesIsReadIntoTheTable) {
    colour_test::write_file("RAINBOW.VGA", palette_file(1024));
    bool ready = false;
    // Typed in lower case, the name still finds the file written in upper case.
    pc.type("rainbow.vga");
    pc.press("Enter");
    ASSERT_EQ(test_support::run_until_end(
                  [&] { ready = colour::load_vga_palette(pc.machine.dos, image.state.display.vga_palette); }),
              RETURNED);
    EXPECT_TRUE(ready);
    // Bytes 0, 1 and 2 of the file hold 0, 7 and 14; the last entry starts at byte 255 x 4 = 1020.
    EXPECT_EQ(image.state.display.vga_palette[0], 0u | 7u << 8 | 14u << 16);
    EXPECT_EQ(image.state.display.vga_palette[255],
              uint32_t{1020 * 7 % 64} | uint32_t{1021 * 7 % 64} << 8 | uint32_t{1022 * 7 % 64} << 16);
}

TEST_F(Vga256Command, ThePaletteDialogsQuestions) {
    // 1000 bytes hold only 250 entries, which the dialog refuses as an illegal size.
    colour_test::write_file("SHORT.VGA", palette_file(1000));
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        int status;
        bool ready;
        std::string_view row_18;
    };
    // Ready is true only for the blank name, which accepts the table already in memory; a refused
    // file followed by n, Esc or another ending key gives false. A case that ends in WAITING never
    // gets a result, so ready keeps its initial false.
    const Case cases[] = {
        {"Esc in the name", {"Esc"}, RETURNED, false, "Enter palette filename:"},
        {"a blank name uses the table in memory", {"Enter"}, RETURNED, true, "Enter palette filename:"},
        {"missing, then any key but y",
         {"NONE.VGA", "Enter", "x"},
         RETURNED,
         false,
         "File not found - try again [y/n] ?"},
        {"missing, then y asks again", {"NONE.VGA", "Enter", "y"}, WAITING, false, "Enter palette filename:"},
        {"the wrong size, then n",
         {"short.vga", "Enter", "n"},
         RETURNED,
         false,
         "Illegal file size - try again [y/n] ?"},
        {"the wrong size, then a wrong key",
         {"short.vga", "Enter", "k"},
         WAITING,
         false,
         "Please answer the question [y/n] !"},
        {"the wrong size, a wrong key, then Esc",
         {"short.vga", "Enter", "k", "Esc"},
         RETURNED,
         false,
         "Please answer the question [y/n] !"},
    };
    for (const Case& c : cases) {
        for (const std::string& key : c.keys)
            key.size() == 1 || key.find('.') != std::string::npos ? pc.type(key) : pc.press(key);
        // None of these cases reads a valid file, so the table must come out equal to this copy,
        // even after the file of the wrong size.
        const colour::VgaPalette before = image.state.display.vga_palette;
        bool ready = false;
        EXPECT_EQ(test_support::run_until_end(
                      [&] { ready = colour::load_vga_palette(pc.machine.dos, image.state.display.vga_palette); }),
                  c.status)
            << c.name;
        EXPECT_EQ(ready, c.ready) << c.name;
        EXPECT_EQ(image.state.display.vga_palette, before) << c.name;
        // The answer stays echoed behind the question.
        EXPECT_EQ(row(18).substr(0, c.row_18.size()), c.row_18) << c.name;
    }
}

}  // namespace
