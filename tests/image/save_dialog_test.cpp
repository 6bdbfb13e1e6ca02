/*
 * Saves images, LUTs and palettes through the dialog on a simulated PC and compares the files on
 * disk byte by byte. Keys are queued before save is called: the name, then y or n if the file
 * exists, then a key to dismiss an error message. Image tests first call make_image, since the
 * store, dimensions and view decide what is written.
 */
#include "image/save_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "image/image_store.h"
#include "image/image_test_files.h"

namespace {

using image_test::Bytes;
using image_test::cells;
using image_test::read_file;
using image_test::write_file;

using test_support::RETURNED;

// Lines and pixels count from 0. The remainder keeps the value within a byte: pixel (99, 99) is
// 1089 + 495 = 1584, which leaves 66.
uint8_t store_pattern(int line, int pixel) {
    return static_cast<uint8_t>((line * 11 + pixel * 5) % 253);
}

class SaveDialog : public ::testing::Test {
protected:
    // Puts an image of lines x pixels into the store and describes it as loaded.
    void make_image(int lines, int pixels) {
        std::vector<uint8_t> line(static_cast<size_t>(pixels));
        for (int l = 0; l < lines; ++l) {
            for (int p = 0; p < pixels; ++p) line[static_cast<size_t>(p)] = store_pattern(l, p);
            // The stride equals the number of pixels, so the lines lie in the store without gaps.
            image::store_line(store, line, l, pixels);
        }
        // The third value is a quarter of the line, rounded up: 100 pixels give 25 and 10 give 3.
        // It needs at least one pixel.
        state.image.dimensions = {static_cast<int16_t>(lines), static_cast<int16_t>(pixels),
                                  static_cast<int16_t>((pixels - 1) / 4 + 1)};
        // Selects the whole image; the view counts from 1 and includes both ends.
        state.image.view = {1, static_cast<int16_t>(lines), 1, static_cast<int16_t>(pixels), 0, 0, 0, 0};
        for (size_t i = 0; i < state.image.header_text.size(); ++i)
            state.image.header_text[i] = static_cast<uint8_t>('a' + i % 26);
    }

    // Gives RETURNED when save_file came back by itself, so callers assert that before they look
    // at the results.
    int save(image::SaveKind kind) {
        return test_support::run_until_end([&] {
            image::SaveItems items{.store = store, .image = state.image, .display = state.display};
            image::save_file(pc.machine.dos, kind, items, ui::FRAME_POPUP);
        });
    }

    void type_name(std::string_view name) {
        pc.type(name);
        pc.press("Enter");
    }

    test_support::TestPc pc;
    image_test::ScratchDirectory directory;
    image::SharedState state;
    image::ImageStore store;
};

// The size is the 512-byte header plus 100 * 100 pixels. The typed extension .tif is replaced by
// .DAT, while the name keeps its letter case.
TEST_F(SaveDialog, AnImageOf100By100Is10512BytesAndLoadsBackEqual) {
    make_image(100, 100);
    type_name("scene.tif");
    ASSERT_EQ(save(image::SAVE_IMAGE), RETURNED);
    EXPECT_EQ(image_test::directory_names(), std::vector<std::string>{"scene.DAT"});
    const Bytes bytes = read_file("scene.DAT");
    ASSERT_EQ(bytes.size(), 10512u);
    // Four signature bytes, then the lines and the line length as 16-bit numbers with the low byte
    // first, then the filler count of 0. The header text starts right behind them, at byte 9.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 9), (Bytes{0x19, 0xF2, 0x18, 0xFB, 100, 0, 100, 0, 0}));
    EXPECT_TRUE(std::equal(state.image.header_text.begin(), state.image.header_text.end(), bytes.begin() + 9));
    // Byte 512 + 9999 = 10511 is the last one in the file.
    EXPECT_EQ(bytes[512 + 99 * 100 + 99], store_pattern(99, 99));
    // The banner stayed while the file was written.
    EXPECT_EQ(cells(pc, 6, 17, 45), "           S A V I N G    I M A G E          ");
    EXPECT_EQ(pc.attr(6, 17, 0), 0xAE);
    EXPECT_EQ(cells(pc, 5, 15, 1), "\xD5");

    // Loading it back gives the same pixels and text.
    std::vector<uint8_t> before(100 * 100);
    for (int l = 0; l < 100; ++l)
        image::fetch_line(store, std::span(before).subspan(static_cast<size_t>(l * 100), 100), l, 100, 0, 100);
    // Has a state and store of its own, so equal pixels and text can only have come through the
    // file.
    image_test::Loader loader;
    pc.type("SCENE");
    pc.press("Enter");
    ASSERT_EQ(loader.load(image_test::MULTI_IMAGE), RETURNED);
    std::vector<uint8_t> after(100 * 100);
    for (int l = 0; l < 100; ++l)
        image::fetch_line(loader.store, std::span(after).subspan(static_cast<size_t>(l * 100), 100), l, 100, 0, 100);
    EXPECT_EQ(after, before);
    EXPECT_EQ(loader.state.image.header_text, state.image.header_text);
    EXPECT_EQ(loader.state.image.dimensions.lines, 100);
}

TEST_F(SaveDialog, SavesThePartTheViewSelects) {
    make_image(60, 300);
    state.image.view = {20, 59, 31, 90, 0, 0, 0, 0};
    type_name("part");
    ASSERT_EQ(save(image::SAVE_IMAGE), RETURNED);
    const Bytes bytes = read_file("part.DAT");
    ASSERT_EQ(bytes.size(), 512u + 40 * 60);
    EXPECT_EQ(bytes[4], 40);
    EXPECT_EQ(bytes[6], 60);
    for (int k = 0; k < 40; ++k) {
        for (int p = 0; p < 60; ++p) {
            ASSERT_EQ(bytes[static_cast<size_t>(512 + k * 60 + p)], store_pattern(19 + k, 30 + p)) << k << "," << p;
        }
    }
}

TEST_F(SaveDialog, LutAndPaletteFiles) {
    // Written through the raw bytes because most of these values are above 15, which a ColourIndex
    // does not take.
    for (int v = 0; v < 256; ++v) state.display.LUT.file_bytes()[v] = static_cast<uint8_t>(255 - v);
    state.display.palette = {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10, 11, 12, 13, 14, 15}, 1};
    type_name("mine");
    ASSERT_EQ(save(image::SAVE_LUT), RETURNED);
    // The same name can be used twice without an overwrite question, as the two kinds get
    // different extensions.
    type_name("mine");
    ASSERT_EQ(save(image::SAVE_PALETTE), RETURNED);
    EXPECT_EQ(read_file("mine.str"), Bytes(state.display.LUT.begin(), state.display.LUT.end()));
    // The value behind the sixteen colours takes four bytes, low byte first.
    EXPECT_EQ(read_file("mine.pal"), (Bytes{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10, 11, 12, 13, 14, 15, 1, 0, 0, 0}));
    EXPECT_EQ(cells(pc, 10, 17, 17), "Enter a filename:");
    EXPECT_TRUE(pc.machine.video.cursor_visible());
}

// One combination of free space and old file size, with the expected outcome. An old file's bytes
// count as available, because the new file replaces it.
struct SpaceCase {
    const char* name;
    image::SaveKind kind;
    uint64_t free_bytes;
    size_t existing_bytes;  // 0: no file there before
    bool written;
};

void PrintTo(const SpaceCase& c, std::ostream* os) {
    *os << c.name;
}

class SpaceRule : public SaveDialog, public ::testing::WithParamInterface<SpaceCase> {};

// The keys queued depend on the case: y only if there is a file to overwrite, and a space only if
// the message about space will appear.
TEST_P(SpaceRule, WritesOnlyWhenTheFileFits) {
    const SpaceCase& c = GetParam();
    make_image(100, 100);  // 10,000 pixels
    const std::string file = c.kind == image::SAVE_IMAGE ? "x.DAT" : c.kind == image::SAVE_LUT ? "x.str" : "x.pal";
    const int row = c.kind == image::SAVE_IMAGE ? 6 : c.kind == image::SAVE_LUT ? 8 : 10;
    const Bytes old(c.existing_bytes, 0x55);
    if (c.existing_bytes > 0) write_file(file, old);
    pc.machine.dos.inject_free_bytes(c.free_bytes);
    type_name("x");
    if (c.existing_bytes > 0) pc.type("y");
    if (!c.written) pc.type(" ");
    ASSERT_EQ(save(c.kind), RETURNED);
    if (c.written) {
        EXPECT_NE(read_file(file), old);
    } else {
        EXPECT_EQ(cells(pc, row, 17, 28), "Insufficient space on disk !");
        // Without an old file both sides are empty, so this also checks that a refused save wrote
        // nothing.
        EXPECT_EQ(read_file(file), old);
    }
}

// Free bytes and old file size are added together. An image needs at least its pixel count, so
// 10000 is enough and 9999 is not. A LUT or palette needs more than its size: 0 + 256 is refused
// for a LUT and 1 + 256 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpaceRule,
    ::testing::Values(SpaceCase{"image_equal_is_enough", image::SAVE_IMAGE, 10000, 0, true},
                      SpaceCase{"image_one_short", image::SAVE_IMAGE, 9999, 0, false},
                      SpaceCase{"image_over_old_file_on_full_disk", image::SAVE_IMAGE, 0, 10512, true},
                      SpaceCase{"image_over_small_old_file", image::SAVE_IMAGE, 0, 9999, false},
                      SpaceCase{"lut_needs_more_than_256", image::SAVE_LUT, 256, 0, false},
                      SpaceCase{"lut_257", image::SAVE_LUT, 257, 0, true},
                      SpaceCase{"lut_over_old_lut_on_full_disk", image::SAVE_LUT, 0, 256, false},
                      SpaceCase{"lut_over_old_lut_one_byte_free", image::SAVE_LUT, 1, 256, true},
                      SpaceCase{"palette_needs_more_than_20", image::SAVE_PALETTE, 20, 0, false},
                      SpaceCase{"palette_21", image::SAVE_PALETTE, 21, 0, true}),
    [](const ::testing::TestParamInfo<SpaceCase>& param_info) { return std::string(param_info.param.name); });

// A no leaves the file as it was. A yes replaces its contents but keeps the name in the letter
// case already on disk.
TEST_F(SaveDialog, OverwritingAsksFirst) {
    make_image(10, 10);
    write_file("Scene.Dat", Bytes{1, 2, 3});
    type_name("SCENE");
    pc.type("n");
    ASSERT_EQ(save(image::SAVE_IMAGE), RETURNED);
    EXPECT_EQ(cells(pc, 6, 17, 45), "File already exists: want to continue? (y/n) ");
    EXPECT_EQ(read_file("Scene.Dat"), (Bytes{1, 2, 3}));

    // Another letter case is the same file, and Y replaces it.
    type_name("SCENE");
    pc.type("Y");
    ASSERT_EQ(save(image::SAVE_IMAGE), RETURNED);
    EXPECT_EQ(image_test::directory_names(), std::vector<std::string>{"Scene.Dat"});
    EXPECT_EQ(read_file("Scene.Dat").size(), 612u);
}

TEST_F(SaveDialog, AFailingWriteKeepsTheOldFile) {
    make_image(100, 100);
    const Bytes old(300, 7);
    for (const auto& [kind, file] : {std::pair{image::SAVE_IMAGE, "OLD.DAT"}, std::pair{image::SAVE_LUT, "OLD.str"},
                                     std::pair{image::SAVE_PALETTE, "OLD.pal"}}) {
        write_file(file, old);
        // Breaks the write partway: after 5000 of an image's 10512 bytes, or after 10 of the 256
        // or 20 bytes of the others.
        pc.machine.dos.inject_write_failure_after(kind == image::SAVE_IMAGE ? 5000 : 10);
        type_name("old");
        pc.type("y");
        pc.type(" ");
        ASSERT_EQ(save(kind), RETURNED) << file;
        const int row = kind == image::SAVE_IMAGE ? 6 : kind == image::SAVE_LUT ? 8 : 10;
        EXPECT_EQ(cells(pc, row, 17, 45), "Write error - file not saved !" + std::string(15, ' ')) << file;
        EXPECT_EQ(read_file(file), old) << file;
        pc.machine.dos.inject_write_failure_after(std::nullopt);
    }
    // Only the three old files remain, so a failed save leaves no partial file under another name.
    EXPECT_EQ(image_test::directory_names(), (std::vector<std::string>{"OLD.DAT", "OLD.pal", "OLD.str"}));
}

TEST_F(SaveDialog, AFileThatCannotBeCreatedIsReported) {
    make_image(10, 10);
    pc.machine.dos.map_drive('Q', (directory.path() / "no such directory").string());
    // Gives the missing directory enough free space, so the save gets past the space check and
    // fails when it creates the file.
    pc.machine.dos.inject_free_bytes(100000);
    type_name("q:scene");
    pc.type(" ");
    ASSERT_EQ(save(image::SAVE_IMAGE), RETURNED);
    EXPECT_EQ(cells(pc, 6, 17, 45), "open output file error" + std::string(23, ' '));
}

// The letter before the colon selects the mapped directory and is not part of the file name.
TEST_F(SaveDialog, ADriveLetterSavesInItsDirectory) {
    make_image(10, 10);
    std::filesystem::create_directory("floppy");
    pc.machine.dos.map_drive('A', (directory.path() / "floppy").string());
    type_name("a:scene");
    ASSERT_EQ(save(image::SAVE_IMAGE), RETURNED);
    EXPECT_EQ(read_file("floppy/scene.DAT").size(), 612u);
}

TEST_F(SaveDialog, EscOrAFullFieldWritesNothing) {
    make_image(10, 10);
    const uint32_t bells = pc.machine.bells();
    // Fills the name field, so Enter rings the bell and the name is asked for again; Esc then ends
    // the second attempt.
    pc.type(std::string(27, 'b'));
    pc.press("Enter");
    pc.type("c");
    pc.press("Esc");
    ASSERT_EQ(save(image::SAVE_LUT), RETURNED);
    EXPECT_EQ(pc.machine.bells(), bells + 1);
    EXPECT_TRUE(image_test::directory_names().empty());
}

}  // namespace
