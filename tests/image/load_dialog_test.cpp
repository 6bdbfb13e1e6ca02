/*
 * Runs the load dialog on a simulated PC with real small files and checks what it leaves on the
 * screen, in the shared state and in the image store. A test writes its files and queues all its
 * keystrokes first, because load runs straight through and takes its keys from that queue. It then
 * reads the status, the answer, the screen cells and the state. The fixture starts with a small
 * image already in memory, so a load that is refused or abandoned can be shown to leave it alone.
 */
#include "image/load_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/image_store.h"
#include "image/image_test_files.h"

namespace {

using image_test::Bytes;
using image_test::cells;
using image_test::pattern;
using image_test::write_file;

using test_support::RETURNED;

// The array starts zeroed, so comparing it with a loaded header also checks that the bytes behind
// the text are zero. The copy has no bound of its own: the text must not be longer than the array.
image::HeaderText text_of(std::string_view text) {
    image::HeaderText header{};
    std::copy(text.begin(), text.end(), header.begin());
    return header;
}

std::vector<uint8_t> stored(const image::ImageStore& store, int line, int stride, int offset, int count) {
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    image::fetch_line(store, bytes, line, stride, offset, count);
    return bytes;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own machine,
// directory, state and store. Passes of a loop inside one test share them.
class LoadDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // An image already in memory, so that a failed load shows what it keeps.
        loader.state.image.header_text = text_of("the image in memory");
        loader.state.image.image_loaded = true;
        // Set so that a test can tell how far a load got: the flag is still true after a refused
        // header and false once a header has been accepted.
        loader.state.image.image_masked = true;
        // Three lines of four pixels, which is why twelve bytes of the store are filled below.
        loader.state.image.dimensions = {3, 4, 1};
        std::fill(image::bank(loader.store, 0).begin(), image::bank(loader.store, 0).begin() + 12, uint8_t{99});
    }

    // The state a refused or abandoned load must not touch.
    void expect_previous_image_kept() {
        // The image_masked and has_file_header flags are left out on purpose of this check, as
        // some abandoned loads do change them; the tests concerned check them separately.
        EXPECT_EQ(loader.state.image.header_text, text_of("the image in memory"));
        EXPECT_EQ(loader.state.image.dimensions.lines, 3);
        EXPECT_EQ(loader.state.image.dimensions.pixels, 4);
        // A successful image load turns this on and sets the histogram key's first line to -1, so
        // false and 0 show that neither step ran.
        EXPECT_FALSE(loader.state.image.load_parity);
        EXPECT_EQ(loader.state.histogram_cache.histogram_key.first_line, 0);
        EXPECT_EQ(stored(loader.store, 0, 12, 0, 12), std::vector<uint8_t>(12, 99));
    }

    test_support::TestPc pc;
    image_test::ScratchDirectory directory;
    image_test::Loader loader;
};

// Covers the whole path of a menu load: name, form, file, state and redrawn menu. The first Enter
// ends the name and the second accepts the form.
TEST_F(LoadDialog, LoadsAnImageThroughTheForm) {
    write_file("NARROW.DAT", image_test::embedded_image(100, 100, 0, "a narrow scene"));
    pc.type("narrow");
    pc.press("Enter");
    pc.press("Enter");  // the form as it comes: the whole image
    ASSERT_EQ(loader.load(image_test::MENU_IMAGE), RETURNED);

    const image::SharedState& s = loader.state;
    EXPECT_EQ(loader.status, image::LOAD_FINISHED);
    EXPECT_EQ(loader.answer, 'Y');
    EXPECT_EQ(s.image.view, (image::ViewRecord{1, 100, 1, 100, 272, 110, 272, 110}));
    // The corners are inclusive, so the box of this square image is 331 - 305 + 1 = 27 wide and
    // 169 - 143 + 1 = 27 high.
    EXPECT_EQ(s.selection.selection_box.x1, 305);
    EXPECT_EQ(s.selection.selection_box.y1, 143);
    EXPECT_EQ(s.selection.selection_box.x2, 331);
    EXPECT_EQ(s.selection.selection_box.y2, 169);
    EXPECT_EQ(s.image.dimensions.lines, 100);
    EXPECT_EQ(s.image.dimensions.pixels, 100);
    // A quarter of the line, rounded up: (100 - 1) / 4 + 1 = 25.
    EXPECT_EQ(s.image.dimensions.quarter, 25);
    EXPECT_EQ(s.histogram_cache.histogram_key.first_line, -1);
    EXPECT_TRUE(s.display.exact_placement);
    EXPECT_TRUE(s.image.image_loaded);
    EXPECT_TRUE(s.image.load_parity);
    EXPECT_FALSE(s.image.image_masked);
    EXPECT_TRUE(s.image.has_file_header);
    EXPECT_EQ(s.image.header_text, text_of("a narrow scene"));
    EXPECT_EQ(loader.selection.last_line, 100);
    EXPECT_EQ(loader.selection.last_pixel, 100);
    // Checks the last pixel of the last line, which would be wrong if the stride or the start of
    // the data were off by even one byte.
    EXPECT_EQ(stored(loader.store, 99, 100, 0, 100)[99], pattern(100, 100));
    EXPECT_EQ(stored(loader.store, 0, 100, 0, 3), (std::vector<uint8_t>{pattern(1, 1), pattern(1, 2), pattern(1, 3)}));

    // The menu is back under the form, the loaded item highlighted.
    EXPECT_EQ(cells(pc, 6, 17, 11), "Load image.");
    EXPECT_EQ(pc.attr(6, 17, 0), 0x1C);
    EXPECT_EQ(cells(pc, 6, 42, 11), "Save image.");
    EXPECT_EQ(cells(pc, 12, 17, 14), "Display image.");
    EXPECT_EQ(pc.attr(12, 17, 0), 0x1F);
    EXPECT_EQ(cells(pc, 11, 17, 14), std::string(14, ' '));
}

// No key is queued for a form, because a whole-image request goes from the name straight to
// loading. With 256 lines of 512 pixels this is also the largest size accepted here: 257 lines or
// 513 pixels are refused below.
TEST_F(LoadDialog, WholeImageInTheMultiImageLayout) {
    write_file("BIG.DAT", image_test::embedded_image(256, 512, 0, "big"));
    pc.type("big");
    pc.press("Enter");
    // Set explicitly so that the check further down shows this layout leaves the flag off, whereas
    // a menu load turns it on.
    loader.state.display.exact_placement = false;
    ASSERT_EQ(loader.load(image_test::MULTI_IMAGE), RETURNED);

    const image::SharedState& s = loader.state;
    EXPECT_EQ(loader.status, image::LOAD_FINISHED);
    EXPECT_EQ(s.image.view, (image::ViewRecord{1, 256, 1, 512, 64, 32, 64, 32}));
    EXPECT_EQ(s.selection.selection_box.x1, 234);
    EXPECT_EQ(s.selection.selection_box.y1, 117);
    EXPECT_EQ(s.selection.selection_box.x2, 370);
    EXPECT_EQ(s.selection.selection_box.y2, 185);
    EXPECT_FALSE(s.display.exact_placement);
    EXPECT_EQ(stored(loader.store, 255, 512, 0, 512)[511], pattern(256, 512));
    EXPECT_EQ(stored(loader.store, 128, 512, 0, 1)[0], pattern(129, 1));
    // The banner of the multi-image layout: the title on row 18, row 19 blank, both blinking.
    EXPECT_EQ(cells(pc, 18, 17, 39), "      M A S K   F I L E   L O A D I N G");
    EXPECT_EQ(pc.attr(18, 17, 0), 0xAE);
    EXPECT_EQ(pc.attr(19, 17, 0), 0xAE);
}

TEST_F(LoadDialog, FillerBytesAreNotPixels) {
    write_file("FILL.DAT", image_test::embedded_image(4, 20, 4, ""));
    pc.type("fill");
    pc.press("Enter");
    ASSERT_EQ(loader.load(image_test::MULTI_IMAGE), RETURNED);
    EXPECT_EQ(loader.state.image.dimensions.pixels, 16);
    EXPECT_EQ(loader.selection.last_pixel, 16);
    EXPECT_EQ(stored(loader.store, 3, 16, 0, 16)[15], pattern(4, 16));
}

TEST_F(LoadDialog, TheSeparateHeaderWinsOverAnEmbeddedOne) {
    // SCENE.DAT begins with a header of its own; with SCENE.HDR beside it those bytes are pixels.
    write_file("Scene.Hdr", image_test::separate_header(1, 3, 600, 0, "\r\nseparate text"));
    Bytes data = image_test::embedded_image(3, 600, 0, "embedded text");
    // Cuts the file to exactly the 1800 bytes that the separate header describes, three lines of
    // 600 with no room for a header in front.
    data.resize(3 * 600);
    write_file("scene.dat", data);
    pc.type("SCENE.XYZ");
    pc.press("Enter");
    // Four Tabs move from the first field of the form to the one for the last pixel.
    for (int i = 0; i < 4; ++i) pc.press("Tab");
    pc.type("512");  // last pixel: 600 would take more than 512
    pc.press("Enter");
    ASSERT_EQ(loader.load(image_test::MENU_IMAGE), RETURNED);

    const image::SharedState& s = loader.state;
    EXPECT_EQ(loader.status, image::LOAD_FINISHED);
    EXPECT_FALSE(s.image.has_file_header);
    EXPECT_EQ(s.image.dimensions.lines, 3);
    EXPECT_EQ(s.image.dimensions.pixels, 512);
    EXPECT_EQ(stored(loader.store, 0, 512, 0, 4), (std::vector<uint8_t>{0x19, 0xF2, 0x18, 0xFB}));
    // The stored text begins right behind the four numbers, so the line break comes with it and
    // the first letter is at index 2.
    EXPECT_EQ(s.image.header_text[0], '\r');
    EXPECT_EQ(s.image.header_text[2], 's');
}

// One header that must be refused. The numbers go into a separate .HDR file or into bytes 4 to 7
// of an embedded header, depending on separate; the last two flags only act on the embedded kind.
struct RefusalCase {
    const char* name;
    bool separate;
    bool whole_image;
    int lines;
    int line_length;
    int filler;
    bool bad_signature;
    bool header_cut_short = false;  // the file ends inside its 512-byte header
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class HeaderRefusal : public LoadDialog, public ::testing::WithParamInterface<RefusalCase> {};

// The header is checked before anything in memory changes, so after the refusal even the masked
// flag is as it was.
TEST_P(HeaderRefusal, AsksWhetherToTryAgainAndKeepsTheImage) {
    const RefusalCase& c = GetParam();
    if (c.separate) {
        write_file("BAD.HDR", image_test::separate_header(1, c.lines, c.line_length, c.filler, "\r\nbad text"));
        // The data file exists, so the refusal can only come from the header.
        write_file("BAD.DAT", Bytes(16, 1));
    } else {
        // Starts from a valid header for one pixel and overwrites its numbers, which avoids
        // building image data for sizes that are never read.
        Bytes bytes = image_test::embedded_image(1, 1, c.filler, "bad text");
        // Both numbers are 16 bits, low byte first: 4097 is 0x1001 and becomes 01 10, and -10
        // becomes F6 FF.
        bytes[4] = static_cast<uint8_t>(c.lines & 0xFF);
        bytes[5] = static_cast<uint8_t>((c.lines >> 8) & 0xFF);
        bytes[6] = static_cast<uint8_t>(c.line_length & 0xFF);
        bytes[7] = static_cast<uint8_t>((c.line_length >> 8) & 0xFF);
        // The fourth signature byte is 0xFB in a valid file, so this is wrong by one bit only.
        if (c.bad_signature) bytes[3] = 0xFA;
        // One byte less than a full header.
        if (c.header_cut_short) bytes.resize(511);
        write_file("BAD.DAT", bytes);
    }
    pc.type("bad");
    pc.press("Enter");
    pc.type("n");
    const image::LoadRequest request = c.whole_image ? image_test::MULTI_IMAGE : image_test::MENU_IMAGE;
    ASSERT_EQ(loader.load(request), RETURNED);
    // The multi-image layout asks its questions on row 19, the menu on the row of its Load image
    // item.
    const int row = c.whole_image ? 19 : 6;
    EXPECT_EQ(cells(pc, row, 17, 44), "Illegal data in header - try again [y/n] ? n");
    EXPECT_EQ(loader.status, image::LOAD_FINISHED);
    EXPECT_EQ(loader.answer, 'n');
    expect_previous_image_kept();
    EXPECT_TRUE(loader.state.image.image_masked);
}

// Each case breaks one rule and keeps the other values acceptable. In only_filler, 10 bytes minus
// 10 filler bytes leave no pixels; in header_cut_short the numbers are fine and only the length is
// wrong. The 513 and 257 limits hold for whole-image loads; through the form, a line of 600 is
// accepted as long as a part of at most 512 is chosen.
INSTANTIATE_TEST_SUITE_P(Cases, HeaderRefusal,
                         ::testing::Values(RefusalCase{"signature", false, false, 10, 10, 0, true},
                                           RefusalCase{"embedded_4097", false, false, 10, 4097, 0, false},
                                           RefusalCase{"separate_4097", true, false, 10, 4097, 0, false},
                                           RefusalCase{"embedded_negative_lines", false, false, -1, 10, 0, false},
                                           RefusalCase{"separate_negative_lines", true, false, -1, 10, 0, false},
                                           RefusalCase{"embedded_negative_length", false, false, 10, -10, 0, false},
                                           RefusalCase{"separate_negative_length", true, false, 10, -10, 0, false},
                                           RefusalCase{"whole_513_pixels", false, true, 256, 513, 0, false},
                                           RefusalCase{"whole_257_lines", false, true, 257, 512, 0, false},
                                           RefusalCase{"separate_whole_513_pixels", true, true, 10, 513, 0, false},
                                           RefusalCase{"no_lines", false, false, 0, 10, 0, false},
                                           RefusalCase{"only_filler", true, false, 10, 10, 10, false},
                                           RefusalCase{"header_cut_short", false, false, 1, 1, 0, false, true}),
                         [](const ::testing::TestParamInfo<RefusalCase>& param_info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits and underscores.
                             return std::string(param_info.param.name);
                         });

// The keys typed at the question, with the status and the answer they must lead to.
struct AnswerCase {
    std::string keys;
    int status;
    int answer;
};

// The answer is kept in the letter case it was typed in, and keys other than y, n and Esc are
// passed over: in "x?y" only the y counts. Each pass must use up all its keys, since leftovers
// would become the start of the next file name.
TEST_F(LoadDialog, TheTryAgainAnswers) {
    const AnswerCase cases[] = {
        {"y", image::LOAD_TRY_AGAIN, 'y'}, {"Y", image::LOAD_TRY_AGAIN, 'Y'},   {"n", image::LOAD_FINISHED, 'n'},
        {"N", image::LOAD_FINISHED, 'N'},  {"x?y", image::LOAD_TRY_AGAIN, 'y'},
    };
    for (const auto& c : cases) {
        pc.type("nothing");
        pc.press("Enter");
        pc.type(c.keys);
        ASSERT_EQ(loader.load(image_test::MENU_IMAGE), RETURNED) << c.keys;
        EXPECT_EQ(loader.status, c.status) << c.keys;
        EXPECT_EQ(loader.answer, c.answer) << c.keys;
    }
    pc.type("nothing");
    pc.press("Enter");
    // Esc counts as a no, but the answer holds its key code, 27.
    pc.press("Esc");
    ASSERT_EQ(loader.load(image_test::MENU_IMAGE), RETURNED);
    EXPECT_EQ(loader.status, image::LOAD_FINISHED);
    EXPECT_EQ(loader.answer, 27);
}

TEST_F(LoadDialog, AWrongAnswerAsksForYesOrNoAtColumn52) {
    pc.type("nothing");
    pc.press("Enter");
    pc.type("x");
    // The keys run out after the x, so the run ends while the dialog waits and load gives an end
    // status instead of RETURNED. This freezes the screen with the reminder still on it.
    EXPECT_EQ(loader.load(image_test::MENU_LUT), 3);  // waiting for the next answer
    EXPECT_EQ(cells(pc, 8, 17, 46), "Please answer the question [y/n] !            ");
    EXPECT_EQ(pc.attr(8, 17, 0), 0x2E);
    EXPECT_EQ(pc.machine.video.cursor_column(0), 52);
}

TEST_F(LoadDialog, QuestionsInTheMultiImageLayoutClearTheTitleRow) {
    // Leaves text on the row above the question, which the dialog has to blank before it asks.
    ui::put_text(ui::TextCursor::STAYS, "a title left on row 18", 18, 16, 45, 0x2E);
    pc.type("nothing");
    pc.press("Enter");
    pc.type("n");
    ASSERT_EQ(loader.load(image_test::MULTI_IMAGE), RETURNED);
    EXPECT_EQ(cells(pc, 18, 16, 45), std::string(45, ' '));
    // 0xAE is the 0x2E put there plus the blink bit 0x80, so the row was really rewritten.
    EXPECT_EQ(pc.attr(18, 16, 0), 0xAE);
    EXPECT_EQ(cells(pc, 19, 17, 36), "File not found - try again [y/n] ? n");
}

// A LUT file is exactly 256 bytes and a palette file exactly 20: sixteen colours and a last value
// in four bytes. Neither load may touch the image.
TEST_F(LoadDialog, LutAndPaletteFilesOfTheirExactSize) {
    image::Lut lut;
    // Runs from 15 down to 0, the reverse of the initial table, so a load that did nothing would
    // be noticed.
    for (int v = 0; v < 256; ++v) lut.set(v, image::ColourIndex(15 - v / 16));
    write_file("STRETCH.STR", Bytes(lut.begin(), lut.end()));
    write_file("COLOURS.PAL", Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 0, 0, 0});
    // Set beforehand because loading a LUT must clear it.
    loader.state.image.has_file_header = true;
    pc.type("stretch");
    pc.press("Enter");
    ASSERT_EQ(loader.load(image_test::MENU_LUT), RETURNED);
    EXPECT_EQ(loader.state.display.LUT, lut);
    EXPECT_FALSE(loader.state.image.has_file_header);
    EXPECT_EQ(loader.status, image::LOAD_FINISHED);

    pc.type("Colours.pal");
    pc.press("Enter");
    ASSERT_EQ(loader.load(image_test::MENU_PALETTE), RETURNED);
    EXPECT_EQ(loader.state.display.palette,
              (ui::PaletteRecord{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 0}));
    expect_previous_image_kept();
}

TEST_F(LoadDialog, ALutFileOfAnotherSizeIsRefused) {
    // One byte under and one byte over the right size; the palette below is one over its 20.
    for (size_t size : {255u, 257u}) {
        write_file("ODD.STR", Bytes(size, 3));
        pc.type("odd");
        pc.press("Enter");
        pc.type("n");
        ASSERT_EQ(loader.load(image_test::MENU_LUT), RETURNED);
        EXPECT_EQ(cells(pc, 8, 17, 39), "Illegal file size - try again [y/n] ? n") << size;
        EXPECT_EQ(loader.state.display.LUT, image::initial_lut()) << size;
        EXPECT_EQ(loader.status, image::LOAD_FINISHED);
    }
    write_file("ODD.PAL", Bytes(21, 3));
    pc.type("odd");
    pc.press("Enter");
    // A yes does not make the dialog ask again by itself: it returns LOAD_TRY_AGAIN and leaves the
    // next attempt to the caller.
    pc.type("y");
    ASSERT_EQ(loader.load(image_test::MENU_PALETTE), RETURNED);
    EXPECT_EQ(cells(pc, 10, 17, 39), "Illegal file size - try again [y/n] ? y");
    EXPECT_EQ(loader.status, image::LOAD_TRY_AGAIN);
    EXPECT_EQ(loader.state.display.palette, image::SharedState{}.display.palette);
}

TEST_F(LoadDialog, ALutIsNeverTakenFromAnImageFile) {
    write_file("SCENE.DAT", image_test::embedded_image(10, 10, 0, "scene"));
    for (const auto& request : {image_test::MENU_LUT, image_test::MENU_PALETTE}) {
        pc.type("scene");
        pc.press("Enter");
        pc.type("n");
        ASSERT_EQ(loader.load(request), RETURNED);
        const int row = request.kind == image::LoadKind::LUT ? 8 : 10;
        EXPECT_EQ(cells(pc, row, 17, 36), "File not found - try again [y/n] ? n");
        EXPECT_FALSE(loader.state.image.has_file_header);
        expect_previous_image_kept();
    }
}

// The image stays, but has_file_header is cleared even though no name was entered.
TEST_F(LoadDialog, EscAtTheNameTouchesNothing) {
    loader.state.image.has_file_header = true;
    pc.type("abc");
    pc.press("Esc");
    ASSERT_EQ(loader.load(image_test::MENU_IMAGE), RETURNED);
    EXPECT_EQ(loader.status, image::LOAD_FINISHED);
    EXPECT_EQ(loader.answer, 27);
    EXPECT_FALSE(loader.state.image.has_file_header);
    EXPECT_TRUE(image_test::directory_names().empty());
    expect_previous_image_kept();
}

// Leaving the form has a status of its own, which tells the caller that the header was accepted
// but no pixels were loaded.
TEST_F(LoadDialog, EscInTheFormLoadsNothingAndRedrawsTheMenu) {
    write_file("SCENE.DAT", image_test::embedded_image(10, 10, 0, "another text"));
    pc.type("scene");
    pc.press("Enter");
    pc.press("Esc");
    ASSERT_EQ(loader.load(image_test::MENU_IMAGE), RETURNED);
    EXPECT_EQ(loader.status, image::LOAD_FORM_ESCAPED);
    expect_previous_image_kept();
    EXPECT_FALSE(loader.state.image.image_masked);  // cleared once the header was accepted
    EXPECT_EQ(cells(pc, 6, 17, 11), "Load image.");
    EXPECT_EQ(pc.attr(6, 17, 0), 0x1C);
    EXPECT_EQ(cells(pc, 12, 42, 7), "Cursor.");
    EXPECT_EQ(pc.attr(12, 42, 0), 0x1F);
    EXPECT_EQ(cells(pc, 9, 17, 14), std::string(14, ' '));
}

TEST_F(LoadDialog, AMissingDataFileIsReportedAndTheImageKept) {
    write_file("ALONE.HDR", image_test::separate_header(1, 10, 10, 0, "\r\nalone"));
    loader.state.image.has_file_header = true;
    pc.type("alone");
    pc.press("Enter");
    // Dismisses the error message. No key is queued for the form, since the data file is opened
    // before the form appears.
    pc.press("Space");
    ASSERT_EQ(loader.load(image_test::MENU_IMAGE), RETURNED);
    EXPECT_EQ(cells(pc, 6, 17, 45), "open input file error" + std::string(24, ' '));
    EXPECT_EQ(loader.status, image::LOAD_FINISHED);
    // The failure is reported to the caller with the same answer as Esc.
    EXPECT_EQ(loader.answer, 27);
    expect_previous_image_kept();
    EXPECT_TRUE(loader.state.image.image_masked);
    EXPECT_TRUE(loader.state.image.has_file_header);
}

// An empty header and one with only two numbers lead straight to LOAD_TRY_AGAIN with the answer Y.
// No question is asked, which is why no answer is queued.
TEST_F(LoadDialog, ASeparateHeaderThatIsNotFourNumbersStartsAgain) {
    for (const Bytes& header : {Bytes{}, Bytes{'1', ' ', '2', '\r', '\n'}}) {
        write_file("ODD.HDR", header);
        write_file("ODD.DAT", Bytes(100, 1));
        pc.type("odd");
        pc.press("Enter");
        ASSERT_EQ(loader.load(image_test::MENU_IMAGE), RETURNED);
        EXPECT_EQ(loader.status, image::LOAD_TRY_AGAIN);
        EXPECT_EQ(loader.answer, 'Y');
        expect_previous_image_kept();
    }
}

// Twenty-nine characters fill the field, and Enter then rings the bell once and asks for the name
// again. The long name is not kept: the second one is used on its own.
TEST_F(LoadDialog, ANameThatFillsTheFieldIsAskedForAgain) {
    write_file("SCENE.DAT", image_test::embedded_image(8, 8, 0, ""));
    const uint32_t bells = pc.machine.bells();
    pc.type(std::string(29, 'a'));
    pc.press("Enter");
    pc.type("scene");
    pc.press("Enter");
    ASSERT_EQ(loader.load(image_test::MULTI_IMAGE), RETURNED);
    EXPECT_EQ(pc.machine.bells(), bells + 1);
    EXPECT_EQ(loader.state.image.dimensions.pixels, 8);
    EXPECT_FALSE(loader.state.display.exact_placement);
}

}  // namespace
