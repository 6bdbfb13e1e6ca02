/*
 * Tests adding a constant to the pixels of an image file, mostly through the whole dialog with
 * queued keys. The command asks for the input name, the output name and then the offset, and
 * checks each answer before the next question. The tests read the last dialog line, the files in a
 * scratch directory and the status of the run. An existing output must survive a refusal or a
 * failure, and no half-written file may be left beside it. The last test calls the engine
 * directly, where failures come back as outcomes instead of messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "support/test_machine.h"
#include "ui/screen.h"
#include "utils/add_constant_command.h"
#include "utils/file_engines.h"
#include "utils_test_support.h"

namespace {

using utils_test::Bytes;
using utils_test::dialog_line;
using utils_test::read_file;
using utils_test::write_file;

using test_support::RETURNED;
// Both ends of the byte range and values near them, so that small offsets already clamp in either
// direction.
const Bytes PIXELS{0, 3, 5, 128, 250, 255};

class AddConstant : public ::testing::Test {
protected:
    AddConstant() {
        // The members are built before this body runs, so the machine and the scratch directory
        // exist when the mode is set and SCENE.DAT is written.
        ui::set_video_mode(ui::MODE_TEXT);
        write_file("SCENE.DAT", utils_test::embedded_image(2, 3, PIXELS, "scene header text", 0x5A));
    }
    // A token with a leading quote is text to be typed; the others are single keys. RETURNED means
    // that the command came back by itself. In these tests 3 is the status of a run whose keys
    // were used up while a question or message was still waiting.
    int run(const std::vector<std::string>& keys) {
        utils_test::press_keys(pc, keys);
        return test_support::run_until_end([this] { utils::add_constant_command(pc.machine.dos); });
    }
    // The header takes the first 512 bytes. The file must be at least that long, or the range
    // would start behind its end.
    static Bytes output_pixels(const Bytes& file) { return Bytes(file.begin() + 512, file.end()); }

    test_support::TestPc pc;
    utils_test::ScratchDirectory directory;
};

TEST_F(AddConstant, TheOffsetIsAddedAndClamped) {
    struct Case {
        const char* offset;
        Bytes pixels;
    };
    // Sums are clamped to 0 to 255: with 10, 250 becomes 260 and is stored as 255; with -10, 5
    // becomes -5 and is stored as 0. Reading the number stops at the first character that does not
    // fit, so 12ab is 12. An empty answer is 0, and a leading blank and plus sign are accepted.
    const Case cases[] = {
        {"255", {255, 255, 255, 255, 255, 255}}, {"-256", {0, 0, 0, 0, 0, 0}},
        {"0", {0, 3, 5, 128, 250, 255}},         {"10", {10, 13, 15, 138, 255, 255}},
        {"-10", {0, 0, 0, 118, 240, 245}},       {"12ab", {12, 15, 17, 140, 255, 255}},
        {"", {0, 3, 5, 128, 250, 255}},          {" +7", {7, 10, 12, 135, 255, 255}},
    };
    for (const Case& c : cases) {
        // With the output of the case before still there, the dialog would ask whether to
        // continue, and the keys meant for the offset would answer that.
        std::filesystem::remove("out.dat");
        // The typed extension gives way to the program's own: scene.img opens SCENE.DAT.
        ASSERT_EQ(run({"\"scene.img", "Enter", "\"out", "Enter", std::string("\"") + c.offset, "Enter"}), RETURNED)
            << c.offset;
        const Bytes out = read_file("out.dat");
        ASSERT_EQ(out.size(), 518u) << c.offset;
        EXPECT_EQ(output_pixels(out), c.pixels) << c.offset;
        // The header, text and byte 8 included, is copied unchanged.
        const Bytes in = read_file("SCENE.DAT");
        EXPECT_TRUE(std::equal(in.begin(), in.begin() + 512, out.begin())) << c.offset;
    }
}

TEST_F(AddConstant, AnOffsetOutsideMinus256To255IsAskedForAgain) {
    ASSERT_EQ(run({"\"scene", "Enter", "\"out", "Enter", "\"256", "Enter"}), 3);
    // The refused 256 is gone from the field, which is empty for the next try.
    EXPECT_EQ(dialog_line(pc), std::string("Input offset value to add:") + std::string(20, ' '));
    EXPECT_FALSE(std::filesystem::exists("OUT.dat"));
    // 256 and -257 lie just outside the range and are refused one after the other; -1 is then
    // taken, and the pixel 0 stays at 0.
    ASSERT_EQ(run({"\"scene", "Enter", "\"out", "Enter", "\"256", "Enter", "\"-257", "Enter", "\"-1", "Enter"}),
              RETURNED);
    EXPECT_EQ(output_pixels(read_file("out.dat")), (Bytes{0, 2, 4, 127, 249, 254}));
}

TEST_F(AddConstant, TheDialogsQuestions) {
    write_file("TINY.DAT", {0x19, 0xF2, 0x18});
    write_file("PLAIN.DAT", Bytes(600, 7));
    write_file("OUT.DAT", {1, 2, 3});
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        int status;
        std::string_view line;
    };
    // A no to trying again leaves the command, and a yes returns to the name. A no or Esc about an
    // existing output returns to the output name instead, so the last case needs a second Esc to
    // leave.
    const Case cases[] = {
        {"Esc in the name", {"Esc"}, RETURNED, "Enter filename of input file:"},
        {"a blank name", {"Enter"}, RETURNED, "Enter filename of input file:"},
        {"a missing input", {"\"none", "Enter"}, 3, "File not found - try again [y/n] ?"},
        {"a missing input, n", {"\"none", "Enter", "n"}, RETURNED, "File not found - try again [y/n] ?"},
        {"a missing input, y", {"\"none", "Enter", "y"}, 3, "Enter filename of input file:"},
        {"shorter than 8 bytes", {"\"tiny", "Enter"}, 3, "Incorrect file format - try again [y/n] ?"},
        {"no signature, then a wrong key", {"\"plain", "Enter", "x"}, 3, "Please answer the question [y/n] !"},
        {"the output exists", {"\"scene", "Enter", "\"out", "Enter"}, 3, "Output file exists - continue [y/n] ?"},
        {"the output exists, n asks again",
         {"\"scene", "Enter", "\"out", "Enter", "n"},
         3,
         "Enter filename of output file:"},
        {"the output exists, Esc asks again",
         {"\"scene", "Enter", "\"out", "Enter", "Esc", "Esc"},
         RETURNED,
         "Enter filename of output file:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.keys), c.status) << c.name;
        EXPECT_EQ(dialog_line(pc).substr(0, c.line.size()), c.line) << c.name;
        // None of these paths gets as far as writing, so the old output must be untouched after
        // each one.
        EXPECT_EQ(read_file("OUT.DAT"), (Bytes{1, 2, 3})) << c.name;
    }
    // The complete listing also shows that no temporary file was left behind.
    EXPECT_EQ(utils_test::directory_names(),
              (std::vector<std::string>{"OUT.DAT", "PLAIN.DAT", "SCENE.DAT", "TINY.DAT"}));
}

TEST_F(AddConstant, EachAnswerIsReadBehindItsQuestion) {
    write_file("PLAIN.DAT", Bytes(600, 7));
    write_file("OUT.DAT", {1, 2, 3});
    // The questions start at column 17; "?" and "!" end them at the column before the gap.
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        std::string_view line;
        int answer_column;
    };
    // The column belongs to the question and does not follow from its length: the first two texts
    // have 34 and 41 characters, yet both are answered at 62, the last column of the 46-character
    // line.
    const Case cases[] = {
        {"a missing input", {"\"none", "Enter"}, "File not found - try again [y/n] ?", 62},
        {"no signature", {"\"plain", "Enter"}, "Incorrect file format - try again [y/n] ?", 62},
        {"the output exists", {"\"scene", "Enter", "\"out", "Enter"}, "Output file exists - continue [y/n] ?", 55},
        {"a wrong answer", {"\"scene", "Enter", "\"out", "Enter", "x"}, "Please answer the question [y/n] !", 52},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(run(c.keys), 3) << c.name;
        std::string whole(c.line);
        // Padding to the full width also proves that no rests of an earlier, longer text or echo
        // remain.
        whole.resize(46, ' ');
        EXPECT_EQ(dialog_line(pc), whole) << c.name;
        EXPECT_EQ(pc.machine.video.cursor_row(0), 18) << c.name;
        EXPECT_EQ(pc.machine.video.cursor_column(0), c.answer_column) << c.name;
    }
}

TEST_F(AddConstant, ADotFirstNameRingsAndIsAskedForAgain) {
    ASSERT_EQ(run({"\".dat", "Enter"}), 3);
    EXPECT_EQ(pc.machine.bells(), 1u);
    EXPECT_EQ(dialog_line(pc).substr(0, 29), "Enter filename of input file:");
}

TEST_F(AddConstant, TheSpaceCheckNeedsRoomForTheWholeNewFileBesideTheOldOne) {
    // The new file is 512 + 6 bytes; the old one stays until it is whole.
    const Bytes old_file(600, 9);
    write_file("OUT.DAT", old_file);
    // One byte short of 518. The 600 bytes of the old file do not count as room, since it is
    // replaced only after the new one is complete.
    pc.machine.dos.inject_free_bytes(517);
    ASSERT_EQ(run({"\"scene", "Enter", "\"out", "Enter", "y"}), 3);
    EXPECT_EQ(dialog_line(pc), "Insufficient space on disk !" + std::string(18, ' '));
    EXPECT_EQ(read_file("OUT.DAT"), old_file);
    EXPECT_EQ(utils_test::directory_names(), (std::vector<std::string>{"OUT.DAT", "SCENE.DAT"}));
    // Exactly enough: the check accepts equality, and the dialog goes on to the offset.
    pc.machine.dos.inject_free_bytes(518);
    ASSERT_EQ(run({"\"scene", "Enter", "\"out", "Enter", "y", "\"1", "Enter"}), RETURNED);
    EXPECT_EQ(output_pixels(read_file("OUT.DAT")), (Bytes{1, 4, 6, 129, 251, 255}));
}

TEST_F(AddConstant, TheDriveOfTheOutputNameIsTheOneChecked) {
    // B: is not mapped, whatever the case of its letter: nothing can be written there.
    for (const char* name : {"\"B:OUT", "\"b:OUT"}) {
        ASSERT_EQ(run({"\"scene", "Enter", name, "Enter"}), 3) << name;
        EXPECT_EQ(dialog_line(pc).substr(0, 22), "open output file error") << name;
    }
    // Once the letter is mapped to a directory, the same name works, and the file appears there
    // and not in the current directory.
    const std::filesystem::path b = directory.path() / "floppy";
    std::filesystem::create_directory(b);
    pc.machine.dos.map_drive('B', b.string());
    ASSERT_EQ(run({"\"scene", "Enter", "\"B:OUT", "Enter", "\"1", "Enter"}), RETURNED);
    EXPECT_EQ(utils_test::directory_names(b), (std::vector<std::string>{"OUT.dat"}));
}

TEST_F(AddConstant, AWriteErrorKeepsTheOldFileAndSaysSo) {
    write_file("OUT.DAT", {1, 2, 3});
    // The failure strikes after the 512 header bytes and 3 of the 6 pixels, so a new file has been
    // started but not finished.
    pc.machine.dos.inject_write_failure_after(515);
    ASSERT_EQ(run({"\"scene", "Enter", "\"out", "Enter", "y", "\"1", "Enter"}), 3);
    EXPECT_EQ(dialog_line(pc).substr(0, 30), "Write error - file not saved !");
    EXPECT_EQ(read_file("OUT.DAT"), (Bytes{1, 2, 3}));
    // The unfinished file has been removed again.
    EXPECT_EQ(utils_test::directory_names(), (std::vector<std::string>{"OUT.DAT", "SCENE.DAT"}));
    // Any key, and back to the menu.
    ASSERT_EQ(run({"\"scene", "Enter", "\"out", "Enter", "y", "\"1", "Enter", "Space"}), RETURNED);
}

TEST_F(AddConstant, AnOutputThatCannotBeCreatedIsReportedAsTheOutput) {
    const std::filesystem::path gone = directory.path() / "gone";
    std::filesystem::create_directory(gone);
    pc.machine.dos.map_drive('Q', gone.string());
    // The drive stays mapped while its directory disappears, so the letter is known but a file
    // cannot be created on it.
    std::filesystem::remove(gone);
    // More than the 518 bytes needed, so that the space check does not stop the run and creating
    // the file is what fails.
    pc.machine.dos.inject_free_bytes(1000);
    ASSERT_EQ(run({"\"scene", "Enter", "\"q:out", "Enter", "\"1", "Enter"}), 3);
    EXPECT_EQ(dialog_line(pc).substr(0, 22), "open output file error");
}

TEST_F(AddConstant, AnInputEndingBeforeItsLinesGivesTheOffsetAndANoteThatSaysSo) {
    // 4 lines of 3 pixels announced, 7 pixel bytes present.
    write_file("CUT.DAT", utils_test::embedded_image(4, 3, {1, 2, 3, 4, 5, 6, 7}));
    struct Case {
        const char* typed_offset;
        uint8_t missing;
        const char* note;
    };
    // A missing pixel counts as 0 before the offset is added, so it becomes the clamped offset
    // itself: 10 for 10, 0 for -5, 255 for 255. The note pads the number to five places.
    const Case cases[] = {
        {"\"10", 10, "Input too short - missing pixels set to 10   "},
        {"\"-5", 0, "Input too short - missing pixels set to 0    "},
        {"\"255", 255, "Input too short - missing pixels set to 255  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed_offset);
        std::filesystem::remove("out.dat");
        // The file is written all the same; the run ends in 3 because the note waits for a key.
        ASSERT_EQ(run({"\"cut", "Enter", "\"out", "Enter", c.typed_offset, "Enter"}), 3);
        EXPECT_EQ(dialog_line(pc).substr(0, 45), c.note);
        const Bytes pixels = output_pixels(read_file("out.dat"));
        ASSERT_EQ(pixels.size(), 12u);
        // The 4 * 3 = 12 announced pixels are all written. Indices 0 to 6 come from the file, 7 to
        // 11 are filled in.
        for (size_t i = 7; i < 12; ++i) EXPECT_EQ(pixels[i], c.missing) << i;
    }
}

TEST_F(AddConstant, AnOutputNameThatCannotBeOpenedIsSaidSoBeforeTheOffset) {
    // Neither a drive without a directory nor a device name is a disk that is full.
    for (std::string_view name : {"\"q:out", "\"nul", "\"a*b"}) {
        // Ample space is reported, so the message cannot come from a full disk.
        pc.machine.dos.inject_free_bytes(1000);
        // No offset is among the keys: the message must already stand after the output name.
        ASSERT_EQ(run({"\"scene", "Enter", std::string(name), "Enter"}), 3) << name;
        EXPECT_EQ(dialog_line(pc).substr(0, 22), "open output file error") << name;
        ASSERT_EQ(run({"\"scene", "Enter", std::string(name), "Enter", "Space"}), RETURNED) << name;
    }
    EXPECT_EQ(utils_test::directory_names(), (std::vector<std::string>{"SCENE.DAT"}));
}

TEST(AddConstantEngine, OpenFailuresComeBackAsValues) {
    test_support::TestPc pc;
    utils_test::ScratchDirectory directory;
    // The input is missing, and the listing at the end shows that OUT.DAT was not created for it
    // either.
    EXPECT_EQ(utils::add_constant_engine(pc.machine.dos, "NONE.DAT", "OUT.DAT", 1).outcome,
              formats::FileOutcome::INPUT_OPEN_FAILED);
    write_file("IN.DAT", utils_test::embedded_image(1, 1, {5}));
    // Z: is not mapped to a directory. The input can be read here, so the outcome must name the
    // output.
    EXPECT_EQ(utils::add_constant_engine(pc.machine.dos, "IN.DAT", "Z:OUT.DAT", 1).outcome,
              formats::FileOutcome::OUTPUT_OPEN_FAILED);
    EXPECT_EQ(utils_test::directory_names(), (std::vector<std::string>{"IN.DAT"}));
}

}  // namespace
