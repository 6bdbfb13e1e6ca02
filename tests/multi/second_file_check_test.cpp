// The second file's checks: the same format as the first image, the same lines
// and pixels, and the questions and quiet retries when it does not match.
#include <gtest/gtest.h>

#include <string>

#include "multi/second_file.h"
#include "multi_test_support.h"

namespace {

using multi::MultiImageOperation;
using multi::SecondFileOutcome;
using multi_test::Bytes;

uint8_t any_pixel(int line, int pixel) {
    return static_cast<uint8_t>(line * 5 + pixel);
}

// Keys are queued before select_second_file runs, because the call reads its name and answers from
// that queue. When a key is wanted and the queue is empty, the run ends there; check() treats that
// as a failure, while other tests use it to stop at a question.
class SecondFileCheck : public testing::Test {
protected:
    // The first image: 4 lines of 10 pixels.
    void SetUp() override {
        selection = {1, 4, 1, 1, 10, 1};
        dimensions = {4, 10, 3};
    }
    // Types the name and closes it with Enter, nothing more. A case that leads to a question can't
    // use this helper unless the answer is added: no key would be left for it, and the run would
    // not end with RETURNED.
    SecondFileOutcome check(bool embedded, std::string_view keys) {
        pc.type(keys);
        pc.press("Enter");
        const multi::SecondFileTarget target{
            .has_file_header = embedded, .load_selection = selection, .dimensions = dimensions};
        SecondFileOutcome outcome = SecondFileOutcome::RETRY;
        const int end = test_support::run_until_end(
            [&] { multi::select_second_file(pc.machine.dos, MultiImageOperation::NDVI, target, second, outcome); });
        EXPECT_EQ(end, test_support::RETURNED) << "the check waited for a key the test did not give";
        return outcome;
    }
    // Column 17 is where the prompts start, so index 0 of the result is screen column 17, and the
    // 45 characters reach to column 61.
    std::string row(int r) { return pc.row_text(r).substr(17, 45); }
    uint32_t bells() const { return pc.machine.bells(); }

    multi_test::ScratchDirectory directory;
    test_support::TestPc pc;
    image::LoadSelection selection;
    image::Dimensions dimensions;
    multi::SecondFile second;
};

TEST_F(SecondFileCheck, AnEmbeddedFileOfTheSameSizeIsAccepted) {
    multi_test::write_file("B.DAT", multi_test::embedded_file(4, 10, 0, multi_test::image_lines(4, 10, 10, any_pixel)));
    EXPECT_EQ(check(true, "b.xyz"), SecondFileOutcome::ACCEPTED);
    EXPECT_EQ(second.name, "b.DAT") << "everything from the dot on is the extension";
    EXPECT_TRUE(second.embedded);
    EXPECT_EQ(second.line_length, 10);
    EXPECT_EQ(bells(), 0u);
}

TEST_F(SecondFileCheck, EmbeddedMismatchesAreRefusedWithTheBellAndNoText) {
    struct Case {
        const char* name;
        int lines;
        int line_length;
        std::array<uint8_t, 4> signature;
        int selection_pixels;
    };
    // The signature case differs in the fourth byte alone, so the comparison has to reach the end
    // of it. A file with a line to spare is refused as well: the size must be equal, not just
    // large enough.
    const std::array<Case, 5> cases{{
        {"wrong signature", 4, 10, {0x19, 0xF2, 0x18, 0xFA}, 10},
        {"one line more", 5, 10, {0x19, 0xF2, 0x18, 0xFB}, 10},
        {"one pixel less", 4, 9, {0x19, 0xF2, 0x18, 0xFB}, 10},
        // Refused even when the first image's selection ends at pixel 513.
        {"513 pixels", 4, 513, {0x19, 0xF2, 0x18, 0xFB}, 513},
        {"header cut after the signature", 0, 0, {0x19, 0xF2, 0x18, 0xFB}, 10},
    }};
    for (const Case& c : cases) {
        selection.last_pixel = static_cast<int16_t>(c.selection_pixels);
        Bytes file = multi_test::embedded_file(
            c.lines, c.line_length, 0, multi_test::image_lines(c.lines, c.line_length, c.line_length, any_pixel),
            c.signature);
        // Zero lines mark the cut file. Six bytes have room for the four of the signature and two
        // more, so the header is incomplete.
        if (c.lines == 0) file.resize(6);
        multi_test::write_file("B.DAT", file);
        const uint32_t before = bells();
        EXPECT_EQ(check(true, "b"), SecondFileOutcome::RETRY) << c.name;
        EXPECT_EQ(bells(), before + 1) << c.name;
        EXPECT_EQ(row(19).substr(0, 12), "Enter file2:") << c.name << ": no question, no message";
    }
}

TEST_F(SecondFileCheck, AMissingEmbeddedFileAsksWhetherToTryAgain) {
    struct Case {
        const char* answers;
        SecondFileOutcome expected;
        const char* last_text;
    };
    // Capital N counts as a no, and so does Esc. The x is neither yes nor no, so it brings the
    // other text and a second read, which n then answers.
    const std::array<Case, 4> cases{{
        {"y", SecondFileOutcome::RETRY, "File not found - try again [y/n] ?"},
        {"N", SecondFileOutcome::CANCELLED, "File not found - try again [y/n] ?"},
        {"xn", SecondFileOutcome::CANCELLED, "Please answer the question [y/n] !"},
        {"\x1b", SecondFileOutcome::CANCELLED, "File not found - try again [y/n] ?"},
    }};
    for (const Case& c : cases) {
        pc.type("none");
        pc.press("Enter");
        for (const char* a = c.answers; *a != '\0'; ++a) {
            if (*a == '\x1b') {
                pc.press("Esc");
            } else {
                pc.type(std::string(1, *a));
            }
        }
        const multi::SecondFileTarget target{
            .has_file_header = true, .load_selection = selection, .dimensions = dimensions};
        // No case expects ACCEPTED, so an outcome that the call left untouched would be noticed.
        SecondFileOutcome outcome = SecondFileOutcome::ACCEPTED;
        test_support::run_until_end(
            [&] { multi::select_second_file(pc.machine.dos, MultiImageOperation::NDVI, target, second, outcome); });
        EXPECT_EQ(outcome, c.expected) << c.answers;
        EXPECT_EQ(row(19).substr(0, std::string_view(c.last_text).size() - 2),
                  std::string(c.last_text).substr(0, std::string_view(c.last_text).size() - 2))
            << c.answers;
        EXPECT_EQ(row(18), std::string(45, ' ')) << "the first prompt line is blanked for the question";
    }
}

TEST_F(SecondFileCheck, ASeparateHeaderOfTheSameSizeIsAcceptedWithItsOwnLineLength) {
    // 12 bytes a line, 2 of them filler: 10 pixels like the first image.
    multi_test::write_file("B.HDR", multi_test::separate_header(1, 4, 12, 2));
    // No B.DAT is written here. The header alone decides, and the name that comes back is already
    // that of the data file.
    EXPECT_EQ(check(false, "b"), SecondFileOutcome::ACCEPTED);
    EXPECT_EQ(second.name, "b.DAT");
    EXPECT_FALSE(second.embedded);
    // The 12 bytes include the filler, because a reader has to step from line to line by that
    // much; the pixels are 12 - 2 = 10.
    EXPECT_EQ(second.line_length, 12);
    EXPECT_EQ(second.header_value, 1);
}

TEST_F(SecondFileCheck, ASeparateHeaderOfAnotherSizeAsksAboutIllegalData) {
    struct Case {
        const char* name;
        Bytes header;
    };
    // The last case has 8 - (-2) = 10 pixels and 4 lines, the same as the first image, so
    // comparing sizes would let it pass. It has to be refused because a line of 8 bytes can't hold
    // 10 pixels.
    const std::array<Case, 4> cases{{
        {"one line less", multi_test::separate_header(1, 3, 10, 0)},
        {"two pixels more", multi_test::separate_header(1, 4, 12, 0)},
        {"not four numbers", Bytes{'a', 'b', 'c', '\r', '\n'}},
        {"filler making the line shorter than its pixels", multi_test::separate_header(1, 4, 8, -2)},
    }};
    for (const Case& c : cases) {
        multi_test::write_file("B.HDR", c.header);
        pc.type("b");
        pc.press("Enter");
        pc.type("n");
        const multi::SecondFileTarget target{
            .has_file_header = false, .load_selection = selection, .dimensions = dimensions};
        SecondFileOutcome outcome = SecondFileOutcome::ACCEPTED;
        test_support::run_until_end(
            [&] { multi::select_second_file(pc.machine.dos, MultiImageOperation::NDVI, target, second, outcome); });
        EXPECT_EQ(outcome, SecondFileOutcome::CANCELLED) << c.name;
        EXPECT_EQ(row(19).substr(0, 42), "Illegal data in header - try again [y/n] ?") << c.name;
    }
}

// Each question reads its answer just behind its own text, on row 19: the
// echoed key never lands on the question. "Please answer the question [y/n] !"
// after a wrong key reads at column 52.
TEST_F(SecondFileCheck, EachQuestionWaitsForItsAnswerBehindItsText) {
    multi_test::write_file("B.HDR", multi_test::separate_header(1, 3, 10, 0));
    struct Case {
        const char* name;
        bool embedded;
        const char* typed;  // the name, then any answer keys after \x01
        int column;
    };
    const std::array<Case, 4> cases{{
        {"file not found", true, "none", 52},
        {"illegal data in header", false, "b", 60},
        {"file not found, wrong key", true, "none\x01x", 52},
        {"illegal data in header, wrong key", false, "b\x01x", 52},
    }};
    for (const Case& c : cases) {
        const std::string_view typed = c.typed;
        // Without \x01, find gives npos, and min turns that into the whole length. For "none\x01x"
        // the result is 4: the name none, then x as the answer. For "none" it is 4 as well, but
        // nothing follows.
        const size_t end_of_name = std::min(typed.find('\x01'), typed.size());
        pc.type(typed.substr(0, end_of_name));
        pc.press("Enter");
        if (end_of_name < typed.size()) pc.type(typed.substr(end_of_name + 1));
        const multi::SecondFileTarget target{
            .has_file_header = c.embedded, .load_selection = selection, .dimensions = dimensions};
        SecondFileOutcome outcome = SecondFileOutcome::ACCEPTED;
        // No valid answer is queued, so the run ends while the question waits, and the cursor
        // stays where the key would be read. That ending is wanted here, so its code isn't
        // checked.
        test_support::run_until_end(
            [&] { multi::select_second_file(pc.machine.dos, MultiImageOperation::NDVI, target, second, outcome); });
        EXPECT_EQ(pc.machine.video.cursor_row(0), 19) << c.name;
        // One blank separates text and answer. "File not found - try again [y/n] ?" has 34
        // characters: 17 + 34 + 1 = 52. The header question has 42: 17 + 42 + 1 = 60.
        EXPECT_EQ(pc.machine.video.cursor_column(0), c.column) << c.name;
    }
}

TEST_F(SecondFileCheck, SeparateHeaderEndsAndGapsAndCancelledNames) {
    const uint32_t before = bells();
    // No header file: the prompt again, without a word or a bell.
    EXPECT_EQ(check(false, "none"), SecondFileOutcome::RETRY);
    EXPECT_EQ(bells(), before);
    // A header file that ends before its first line ends the whole command.
    multi_test::write_file("EMPTY.HDR", {});
    EXPECT_EQ(check(false, "empty"), SecondFileOutcome::LEAVE);
    // Esc in the name field.
    pc.press("Esc");
    const multi::SecondFileTarget target{
        .has_file_header = false, .load_selection = selection, .dimensions = dimensions};
    SecondFileOutcome outcome = SecondFileOutcome::ACCEPTED;
    test_support::run_until_end(
        [&] { multi::select_second_file(pc.machine.dos, MultiImageOperation::NDVI, target, second, outcome); });
    EXPECT_EQ(outcome, SecondFileOutcome::CANCELLED);
}

TEST_F(SecondFileCheck, ANameFillingTheFieldIsRefusedWithTheBellAndAskedAgain) {
    const uint32_t before = bells();
    // No file of this name exists, which for a shorter name brings the question about trying
    // again. Returning with the bell instead shows that the length is refused first.
    EXPECT_EQ(check(true, std::string(29, 'A')), SecondFileOutcome::RETRY);
    EXPECT_EQ(bells(), before + 1);
}

TEST_F(SecondFileCheck, ThePromptAndTheFieldStandWhereTheOperationSays) {
    pc.type("x");
    const multi::SecondFileTarget target{
        .has_file_header = true, .load_selection = selection, .dimensions = dimensions};
    SecondFileOutcome outcome = SecondFileOutcome::ACCEPTED;
    // No Enter was typed, so the run ends inside the name field and leaves the prompt and the x on
    // the screen. The prompt's 16 characters fill columns 17 to 32; after one blank the name
    // starts at 34.
    test_support::run_until_end([&] {
        multi::select_second_file(pc.machine.dos, MultiImageOperation::BAND_RATIOING, target, second, outcome);
    });
    EXPECT_EQ(row(18).substr(0, 44), "Enter the filename of the file that is to be");
    EXPECT_EQ(row(19).substr(0, 16), "the denominator:");
    EXPECT_EQ(pc.row_text(19).substr(34, 1), "x") << "the name is typed from column 34";
    EXPECT_EQ(pc.attr(19, 17), 46);
}

}  // namespace
