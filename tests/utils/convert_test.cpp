/*
 * Runs the converter's dialog on a simulated DOS machine and compares the files it leaves with
 * bytes worked out by hand. A test writes an old pair, a .HDR with four numbers and text and a
 * .DAT with raw lines, into a scratch directory and hands the answers to run(). The keys are
 * queued before the command starts, because nothing can type while it runs. RETURNED means the
 * command finished; 3 means it ran out of keys and was still waiting, so the screen shows its
 * latest question or message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_machine.h"
#include "ui/screen.h"
#include "utils/convert_command.h"
#include "utils/file_engines.h"
#include "utils_test_support.h"

namespace {

using utils_test::Bytes;
using utils_test::dialog_line;
using utils_test::read_file;
using utils_test::write_file;

using test_support::RETURNED;

// The first line of an old header (four 5-column numbers) and the text from byte 20.
Bytes old_header(int lines, int length, int padding, std::string_view text) {
    // Four %5d fields make exactly 20 characters, which puts the text at byte 20. A number of more
    // than five digits would widen its field and shift the text.
    char line[32];
    std::snprintf(line, sizeof line, "%5d%5d%5d%5d", 1, lines, length, padding);
    std::string header(line);
    header += text;
    return Bytes(header.begin(), header.end());
}

Bytes stored_lines(int lines, int length) {
    Bytes bytes;
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < length; ++i) bytes.push_back(static_cast<uint8_t>((l * 31 + i) % 256));
    }
    return bytes;
}

// The members are built before the constructor body runs, so the machine exists when the text mode
// is set.
class Convert : public ::testing::Test {
protected:
    Convert() { ui::set_video_mode(ui::MODE_TEXT); }
    int run(const std::vector<std::string>& keys) {
        utils_test::press_keys(pc, keys);
        return test_support::run_until_end([this] { utils::convert_command(pc.machine.dos); });
    }
    test_support::TestPc pc;
    utils_test::ScratchDirectory directory;
};

TEST_F(Convert, PaddingIsDroppedFromEveryStoredLine) {
    struct Case {
        int length, padding;
    };
    // 512 stored bytes with 12 of padding leave 500 pixels, a width that needs both bytes of its
    // header field.
    for (const Case& c : {Case{20, 0}, Case{512, 12}}) {
        write_file("OLD.HDR", old_header(3, c.length, c.padding, "old scene"));
        write_file("OLD.DAT", stored_lines(3, c.length));
        // Without this the second round would meet the first round's output and stop at the
        // overwrite question, for which no key is queued.
        std::filesystem::remove("new.dat");
        // The typed extension is replaced: old.xyz finds OLD.HDR and OLD.DAT, and new becomes
        // new.dat.
        ASSERT_EQ(run({"\"old.xyz", "Enter", "\"new", "Enter"}), RETURNED) << c.padding;
        const Bytes out = read_file("new.dat");
        const int pixels = c.length - c.padding;
        ASSERT_EQ(out.size(), static_cast<size_t>(512 + 3 * pixels)) << c.padding;
        // Four signature bytes, the lines and the pixels with the low byte first, then byte 8. 500
        // pixels are 0x1F4, stored as F4 01.
        const Bytes head{0x19, 0xF2, 0x18, 0xFB, 3, 0, static_cast<uint8_t>(pixels), static_cast<uint8_t>(pixels >> 8),
                         0};
        EXPECT_EQ(Bytes(out.begin(), out.begin() + 9), head) << c.padding;
        // The header text from byte 20 of the old header, blanks behind it.
        std::string text(out.begin() + 9, out.begin() + 512);
        // The text field is bytes 9 to 511, so 503 characters: 9 of text and 494 blanks.
        EXPECT_EQ(text, "old scene" + std::string(494, ' ')) << c.padding;
        const Bytes stored = stored_lines(3, c.length);
        for (int l = 0; l < 3; ++l) {
            for (int i = 0; i < pixels; ++i) {
                ASSERT_EQ(out[static_cast<size_t>(512 + l * pixels + i)], stored[static_cast<size_t>(l * c.length + i)])
                    << c.padding << " line " << l << " pixel " << i;
            }
        }
    }
}

TEST_F(Convert, TheDialogsQuestions) {
    write_file("OLD.HDR", old_header(2, 4, 0, ""));
    write_file("OLD.DAT", stored_lines(2, 4));
    write_file("HALF.DAT", stored_lines(2, 4));
    write_file("BAD.HDR", {'1', '2', ' ', 'x', '\n'});
    write_file("BAD.DAT", stored_lines(2, 4));
    write_file("EMPTY.HDR", {});
    write_file("EMPTY.DAT", stored_lines(2, 4));
    // Length 4 less padding 5 would leave -1 pixels a line, which has to be refused as a format
    // error.
    write_file("WIDE.HDR", old_header(2, 4, 5, ""));
    write_file("WIDE.DAT", stored_lines(2, 4));
    write_file("TAKEN.DAT", {1});
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        int status;
        std::string_view line;
    };
    // At a "try again" question y leads back to the old filename and n ends the command, while n
    // at the overwrite question asks for the new filename again.
    const Case cases[] = {
        {"Esc", {"Esc"}, RETURNED, "Enter old format filename:"},
        {"blank", {"Enter"}, RETURNED, "Enter old format filename:"},
        {"no header file", {"\"half", "Enter"}, 3, "File not found - try again [y/n] ?"},
        {"no data file", {"\"none", "Enter", "Esc"}, RETURNED, "File not found - try again [y/n] ?"},
        {"not four numbers", {"\"bad", "Enter"}, 3, "Incorrect file format - try again [y/n] ?"},
        {"an empty header file", {"\"empty", "Enter", "y"}, 3, "Enter old format filename:"},
        {"padding longer than the line",
         {"\"wide", "Enter", "n"},
         RETURNED,
         "Incorrect file format - try again [y/n] ?"},
        {"the new file exists", {"\"old", "Enter", "\"taken", "Enter"}, 3, "Output file exists - continue [y/n] ?"},
        {"the new file exists, n", {"\"old", "Enter", "\"taken", "Enter", "n"}, 3, "Enter new format filename:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.keys), c.status) << c.name;
        EXPECT_EQ(dialog_line(pc).substr(0, c.line.size()), c.line) << c.name;
    }
    EXPECT_EQ(read_file("TAKEN.DAT"), Bytes{1});
    // The ten files written above are still the whole directory, so no case left an output file.
    EXPECT_EQ(utils_test::directory_names().size(), 10u);
}

TEST_F(Convert, TheDriveRuleForBOut) {
    write_file("OLD.HDR", old_header(2, 4, 0, ""));
    write_file("OLD.DAT", stored_lines(2, 4));
    // B: is not mapped, whatever the case of its letter: nothing can be written there.
    for (const char* name : {"\"B:OUT", "\"b:OUT"}) {
        ASSERT_EQ(run({"\"old", "Enter", name, "Enter"}), 3) << name;
        EXPECT_EQ(dialog_line(pc).substr(0, 22), "open output file error") << name;
    }
    const std::filesystem::path b = directory.path() / "floppy";
    std::filesystem::create_directory(b);
    pc.machine.dos.map_drive('B', b.string());
    // The name keeps its typed case and gains .dat; 2 lines of 4 pixels follow the header.
    ASSERT_EQ(run({"\"old", "Enter", "\"B:OUT", "Enter"}), RETURNED);
    EXPECT_EQ(read_file(b / "OUT.dat").size(), 512u + 8u);
}

TEST_F(Convert, TheSpaceCheckNeedsRoomForTheWholeNewFileBesideTheOldOne) {
    // 3 stored lines of 4 bytes with 1 of padding: the new file is 512 + 9 bytes.
    write_file("OLD.HDR", old_header(3, 4, 1, ""));
    write_file("OLD.DAT", stored_lines(3, 4));
    const Bytes old_file(700, 9);
    write_file("NEW.dat", old_file);
    // One byte less than the 521 needed. The 700 bytes of the file to be replaced would be plenty,
    // so the refusal shows that they are not counted as free.
    pc.machine.dos.inject_free_bytes(520);
    ASSERT_EQ(run({"\"old", "Enter", "\"new", "Enter", "y"}), 3);
    EXPECT_EQ(dialog_line(pc).substr(0, 28), "Insufficient space on disk !");
    EXPECT_EQ(read_file("NEW.dat"), old_file);
    // Exactly the needed size is enough.
    pc.machine.dos.inject_free_bytes(521);
    ASSERT_EQ(run({"\"old", "Enter", "\"new", "Enter", "y"}), RETURNED);
    EXPECT_EQ(read_file("NEW.dat").size(), 521u);
}

TEST_F(Convert, AShortDataFileGivesZeroLinesAndANote) {
    write_file("OLD.HDR", old_header(3, 4, 1, ""));
    write_file("OLD.DAT", {1, 2, 3, 4, 5, 6});
    ASSERT_EQ(run({"\"old", "Enter", "\"new", "Enter"}), 3);
    EXPECT_EQ(dialog_line(pc).substr(0, 45), "Input file too short - missing lines set to 0");
    const Bytes out = read_file("new.dat");
    EXPECT_EQ(Bytes(out.begin() + 512, out.end()), (Bytes{1, 2, 3, 5, 6, 0, 0, 0, 0}));
}

TEST_F(Convert, AWriteErrorLeavesNoNewFile) {
    write_file("OLD.HDR", old_header(2, 4, 0, ""));
    write_file("OLD.DAT", stored_lines(2, 4));
    pc.machine.dos.inject_write_failure_after(100);
    ASSERT_EQ(run({"\"old", "Enter", "\"new", "Enter"}), 3);
    EXPECT_EQ(dialog_line(pc).substr(0, 30), "Write error - file not saved !");
    EXPECT_EQ(utils_test::directory_names(), (std::vector<std::string>{"OLD.DAT", "OLD.HDR"}));
}

}  // namespace
