// The headless outputs: the text dump, the PNG pictures, and when the frontend
// writes them as it feeds a key script to the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common/screen_dump.h"
#include "platform/headless/headless_frontend.h"
#include "platform/machine.h"
#include "png_decode.h"

namespace {

using platform_test::decode_png;
using platform_test::DecodedPng;

// Checks the text dump of a screen and the files a headless run leaves behind. DumpTest draws
// straight into machine.video and formats the result, with a frontend that does nothing.
// HeadlessRun plays key scripts: run keeps asking the machine for keys, the frontend feeds them
// and takes snapshots between them, and the end of the script arrives as a ProgramEnd exception
// that run turns into a status. The outputs are then read back from a directory of the test's own
// and compared with the screen or decoded as pictures.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as an empty string, so the searches and comparisons that expect content
    // fail rather than crash.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Number of code points in a UTF-8 string.
size_t utf8_length(const std::string& text) {
    size_t count = 0;
    // Bytes of the form 10xxxxxx continue a character and are skipped; the rest each start one.
    // The corner E2 95 94 thus counts once, though it takes three bytes.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// Satisfies the machine's need for a frontend without supplying keys or drawing anything, which is
// enough for tests that write to video memory and dump it.
class NoFrontend : public pc::Frontend {
public:
    void present(pc::Machine&) override {}
    void wait_for_key(pc::Machine&) override {}
    void bell(pc::Machine&) override {}
    void suspend(pc::Machine&) override {}
    void resume(pc::Machine&) override {}
};

class DumpTest : public ::testing::Test {
protected:
    // Must stay declared before the machine: members are built in this order, and the machine's
    // constructor is handed the frontend.
    NoFrontend frontend;
    pc::Machine machine{pc::AdapterKind::VGA, frontend};
};

TEST_F(DumpTest, TextModeDumpHasHeaderRowsAndAttributes) {
    machine.video.set_mode(3);
    // The arguments are page, row, column, character and attribute, with rows and columns counted
    // from 0; row 24, column 79 below is the last cell.
    machine.video.write_char(0, 0, 0, 'A', 0x1F);
    machine.video.write_char(0, 0, 1, 0xC9, 0x2E);  // the double frame's corner
    machine.video.write_char(0, 0, 2, 0x00, 0xAE);  // NUL shows as a blank
    machine.video.write_char(0, 0, 3, 'x', 0x1B);
    machine.video.write_char(0, 24, 79, 0x9F, 0x07);
    machine.video.set_cursor(0, 12, 34);
    machine.ring_bell();
    machine.ring_bell();

    std::string dump;
    pc::format_screen_dump(machine, dump);
    auto lines = lines_of(dump);
    // Four header lines, the "text" heading, 25 rows, the "attributes" heading and 25 rows make
    // 56. Text row r is therefore lines[5 + r] and attribute row r is lines[31 + r].
    ASSERT_EQ(lines.size(), 4u + 1 + 25 + 1 + 25);
    EXPECT_EQ(lines[0], "mode 3");
    EXPECT_EQ(lines[1], "page 0");
    EXPECT_EQ(lines[2], "cursor 12 34 shown");
    EXPECT_EQ(lines[3], "bells 2");
    EXPECT_EQ(lines[4], "text");
    // Six bytes cover four cells: one for A, three for the corner in UTF-8, one for the blank that
    // stands for NUL and one for x.
    EXPECT_EQ(lines[5].substr(0, 6), "A\xE2\x95\x94 x");
    EXPECT_EQ(lines[29].substr(lines[29].size() - 2), "\xC6\x92");  // the florin sign, last cell
    EXPECT_EQ(lines[30], "attributes");
    EXPECT_EQ(lines[31].substr(0, 8), "1F2EAE1B");
    // An attribute takes two hex digits, so column 79 starts at 2 * 79 = 158.
    EXPECT_EQ(lines[55].substr(158), "07");
    for (int row = 0; row < 25; ++row) {
        EXPECT_EQ(utf8_length(lines[5 + static_cast<size_t>(row)]), 80u) << "text row " << row;
        EXPECT_EQ(lines[31 + static_cast<size_t>(row)].size(), 160u) << "attribute row " << row;
    }
    EXPECT_EQ(dump.back(), '\n');
}

TEST_F(DumpTest, GraphicsModeDumpShowsTheDisplayedPagesTextShadow) {
    machine.video.set_mode(0x10);
    // Both pages get a different character in the same cell, and page 0 is written last. Z can
    // then only come from the displayed page, not from page 0 or the latest write.
    machine.video.write_char(1, 3, 5, 'Z', 0x8E);
    machine.video.write_char(0, 3, 5, 'Q', 0x0F);
    machine.video.set_display_page(1);
    // Shown by its shape, yet a graphics mode draws no cursor.
    machine.video.set_cursor_shape(6, 7);

    std::string dump;
    pc::format_screen_dump(machine, dump);
    auto lines = lines_of(dump);
    ASSERT_EQ(lines.size(), 56u);
    // The mode is printed in decimal, so 0x10 appears as 16.
    EXPECT_EQ(lines[0], "mode 16");
    EXPECT_EQ(lines[1], "page 1");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 6), "hidden");
    // A byte offset works as a column here because the cells before it are blanks of one byte
    // each. In the attribute row, column 5 starts at digit 10.
    EXPECT_EQ(lines[5 + 3].substr(5, 1), "Z");
    EXPECT_EQ(lines[31 + 3].substr(10, 2), "8E");
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps tests from sharing files, and leftovers of an earlier
        // run are deleted first, since one test counts the directory's entries.
        directory = std::filesystem::path(::testing::TempDir()) /
                    ("sparn-headless-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::vector<pc::ScriptEvent> parse(const std::string& script) {
        std::vector<pc::ScriptEvent> events;
        pc::ScriptError error;
        EXPECT_TRUE(pc::parse_key_script(script, events, error)) << error.message;
        return events;
    }

    // A stand-in program: shows each key it takes in the top row until the end.
    static int run(pc::Machine& machine, std::vector<pc::Key>& taken, std::vector<uint8_t>& shift_states) {
        try {
            for (int column = 0;; ++column) {
                // The loop has no exit of its own: when the script has run out, this call throws
                // ProgramEnd, whose status the handler returns. The shift state is read right
                // after the key, before the next wait can let the script change it.
                pc::Key key = machine.wait_key();
                taken.push_back(key);
                shift_states.push_back(machine.shift_state());
                machine.video.write_char(0, 0, column, key.ch, 0x1F);
            }
        } catch (const pc::ProgramEnd& end) {
            return end.status;
        }
    }

    std::filesystem::path directory;
};

TEST_F(HeadlessRun, FeedsKeysSnapsWhenWaitingAndEndsWithStatus3) {
    pc::HeadlessFrontend frontend(parse("a {snap:first} {caps} b"), (directory / "end.txt").string(),
                                  (directory / "end.png").string());
    frontend.set_snapshots(directory, std::nullopt);
    pc::Machine machine(pc::AdapterKind::VGA, frontend);
    std::vector<pc::Key> taken;
    std::vector<uint8_t> shift_states;

    EXPECT_EQ(run(machine, taken, shift_states), 3);
    // {caps} toggles Caps Lock but is not delivered as a key, so the program sees two keys, and
    // only the shift state of the second shows the change.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].ch, 'a');
    EXPECT_EQ(taken[1].ch, 'b');
    EXPECT_EQ(shift_states[0] & pc::SHIFT_CAPS_LOCK, 0);
    EXPECT_NE(shift_states[1] & pc::SHIFT_CAPS_LOCK, 0);

    // The snapshot saw the screen after "a" only; the final dump after "b".
    std::string snap_dump = read_file(directory / "first.txt");
    // The newline anchors the match to the start of a row. The blank after "a" shows that "b" had
    // not been drawn yet.
    EXPECT_NE(snap_dump.find("\na "), std::string::npos);
    std::string end_dump = read_file(directory / "end.txt");
    std::string expected;
    // The screen has not changed since the run ended, so formatting it now must give the very text
    // that the frontend wrote.
    pc::format_screen_dump(machine, expected);
    EXPECT_EQ(end_dump, expected);
    EXPECT_NE(end_dump.find("\nab "), std::string::npos);
    // A PNG file starts with a non-ASCII byte followed by the letters PNG, hence offset 1.
    EXPECT_EQ(read_file(directory / "first.png").substr(1, 3), "PNG");
    DecodedPng picture;
    decode_png(read_file(directory / "end.png"), picture);
    EXPECT_EQ(picture.width_px, 640);
    EXPECT_EQ(picture.height_px, 350);
    EXPECT_TRUE(frontend.files_ok());
}

// The snapshots' pictures take the shape the command line gives, else the one
// the script notes, else the final picture's.
TEST_F(HeadlessRun, SnapshotsTakeTheShapeGivenElseTheScriptsNote) {
    struct ShapeCase {
        const char* what;
        std::optional<pc::PictureShape> given;
        int first_height_px;   // {snap:a}, before any note
        int second_height_px;  // {snap:b}, after {png-shape:4:3}
        int third_height_px;   // {snap:c}, after {png-shape:screen}
    };
    // With nothing given, a picture has the screen's 640 by 350 until the 4:3 note makes it 640 *
    // 3 / 4 = 480 high, and the screen note takes it back to 350. A given shape overrides both
    // notes, so its three heights are equal.
    const ShapeCase cases[] = {
        {"no shape given", std::nullopt, 350, 480, 350},
        {"4:3 given", pc::PictureShape::MONITOR, 480, 480, 480},
        {"the screen given", pc::PictureShape::SCREEN, 350, 350, 350},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Empty paths ask for no final dump or picture. The three snapshots are overwritten by the
        // next case, so they are decoded within the loop.
        pc::HeadlessFrontend frontend(parse("{snap:a} x {png-shape:4:3} {snap:b} y {png-shape:screen} {snap:c} z"), "",
                                      "");
        frontend.set_snapshots(directory, c.given);
        pc::Machine machine(pc::AdapterKind::VGA, frontend);
        std::vector<pc::Key> taken;
        std::vector<uint8_t> shift_states;
        EXPECT_EQ(run(machine, taken, shift_states), 3);
        const int expected[] = {c.first_height_px, c.second_height_px, c.third_height_px};
        for (int i = 0; i < 3; ++i) {
            const std::string name = std::string(1, static_cast<char>('a' + i)) + ".png";
            DecodedPng picture;
            decode_png(read_file(directory / name), picture);
            EXPECT_EQ(picture.width_px, 640) << name;
            EXPECT_EQ(picture.height_px, expected[i]) << name;
        }
    }
}

// A snapshot replaces a link under its name instead of writing through it, and
// never leaves the folder of the run through a linked folder.
TEST_F(HeadlessRun, ASnapshotReplacesALinkAndStaysInTheFolderOfTheRun) {
    // Lies beside the run's directory, out of TearDown's reach, so the test deletes it itself at
    // the end.
    const std::filesystem::path outside = directory.parent_path() / (directory.filename().string() + "_outside");
    std::filesystem::create_directories(outside);
    { std::ofstream(outside / "notes.txt") << "the user's notes"; }
    std::filesystem::create_symlink(outside / "notes.txt", directory / "shot.txt");
    std::filesystem::create_directory_symlink(outside, directory / "linked");
    // Written through the links, either snapshot would overwrite the text in notes.txt, and the
    // second would also leave a notes.png there.
    pc::HeadlessFrontend frontend(parse("{snap:shot} a {snap:linked/notes} b"), "", "");
    frontend.set_snapshots(directory, std::nullopt);
    pc::Machine machine(pc::AdapterKind::VGA, frontend);
    std::vector<pc::Key> taken;
    std::vector<uint8_t> shift_states;
    EXPECT_EQ(run(machine, taken, shift_states), 3);
    EXPECT_EQ(read_file(outside / "notes.txt"), "the user's notes");
    EXPECT_FALSE(std::filesystem::is_symlink(directory / "shot.txt"));
    EXPECT_EQ(read_file(directory / "shot.txt").substr(0, 5), "mode ");
    EXPECT_FALSE(std::filesystem::exists(outside / "notes.png"));
    // The refusal is recorded in files_ok and does not stop the script: the run above still ended
    // with status 3.
    EXPECT_FALSE(frontend.files_ok()) << "the snapshot through the linked folder was not refused";
    std::filesystem::remove_all(outside);
}

TEST_F(HeadlessRun, FinishWritesOnceAndOnlyTheFilesAsked) {
    std::string dump_path = (directory / "dump.txt").string();
    pc::HeadlessFrontend frontend(parse("x"), dump_path, "");
    pc::Machine machine(pc::AdapterKind::EGA, frontend);
    machine.video.write_char(0, 5, 5, 'K', 0x1F);
    frontend.finish(machine);
    std::string first = read_file(dump_path);
    // Changing the screen between the two calls makes a second write visible; without it, an
    // overwritten file would look the same.
    machine.video.write_char(0, 5, 5, 'L', 0x1F);
    frontend.finish(machine);
    EXPECT_EQ(read_file(dump_path), first);
    // One entry means the text dump alone: the empty picture path produced no file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1);
}

TEST_F(HeadlessRun, AnUnwritableSnapshotIsReportedAndTheRunGoesOn) {
    // The folder is not created on demand, so the snapshot fails. The key after it must still
    // reach the program, and the failure shows only in files_ok.
    pc::HeadlessFrontend frontend(parse("{snap:missing-folder/s} a"), "", "");
    frontend.set_snapshots(directory, std::nullopt);
    pc::Machine machine(pc::AdapterKind::VGA, frontend);
    std::vector<pc::Key> taken;
    std::vector<uint8_t> shift_states;
    EXPECT_EQ(run(machine, taken, shift_states), 3);
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_FALSE(frontend.files_ok());
}

}  // namespace
