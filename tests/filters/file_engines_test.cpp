/*
 * Runs the 3x3, median and texture engines on small image files and compares what they write with
 * a plain reference implementation. The files have a 512-byte header followed by one byte per
 * pixel, and the engines must carry the header over unchanged. Each test writes its input into a
 * fresh current directory, calls an engine through the test machine's DOS layer and then reads the
 * output back from disk. Failures of reading and writing are injected into that layer, to show
 * that an existing output survives them and that no temporary file remains.
 */
#include "filters/file_engines.h"

#include <gtest/gtest.h>

#include <string>

#include "filter_files.h"
#include "platform/machine.h"
#include "scalar_reference.h"
#include "support/test_machine.h"

namespace {

using filters_test::Bytes;
using filters_test::file_exists;
using filters_test::image_file;
using filters_test::read_file;
using filters_test::write_file;
using formats::FileOutcome;
namespace reference = filters_reference;

class FileEngines : public ::testing::Test {
protected:
    test_support::TestPc pc;
    filters_test::ScratchDirectory directory;
    formats::FileResult result;
};

// The file must hold at least 512 bytes, or the end iterator would lie past its data; the caller
// compares the sizes first.
Bytes header_of(const Bytes& file) {
    return Bytes(file.begin(), file.begin() + 512);
}

TEST_F(FileEngines, EachEngineWritesTheHeaderAndTheFilteredLines) {
    const int lines = 40;
    // 37 is not a multiple of 2, 4, 8 or 16, so code that takes pixels in blocks of such a size
    // has some left over at the end of a line.
    const int pixels = 37;
    const Bytes pixel_bytes = filters_test::random_pixels(lines, pixels, 5);
    const Bytes input = image_file(lines, pixels, pixel_bytes);
    write_file("scene.dat", input);
    // The weights add up to 0, so the divisor is 1, and the offset 128 puts a flat area at
    // mid-grey, leaving room for negative results.
    const filters::Kernel kernel{{-1, 0, 1, -2, 0, 2, -1, 0, 1}, 1, 128};

    // The input is named in capitals while the file on disk is in lower case; the DOS layer has to
    // find it all the same.
    result = filters::filter_3x3(pc.machine.dos, "SCENE.DAT", "3x3.dat", kernel, lines, pixels);
    EXPECT_EQ(result.outcome, FileOutcome::DONE);
    result = filters::filter_median(pc.machine.dos, "scene.dat", "median.dat", lines, pixels);
    EXPECT_EQ(result.outcome, FileOutcome::DONE);
    result = filters::filter_texture(pc.machine.dos, "scene.dat", "texture.dat", lines, pixels);
    EXPECT_EQ(result.outcome, FileOutcome::DONE);

    const std::pair<const char*, reference::Operation> outputs[] = {
        {"3x3.dat", reference::Operation::KERNEL},
        {"median.dat", reference::Operation::MEDIAN},
        {"texture.dat", reference::Operation::TEXTURE},
    };
    for (const auto& [name, operation] : outputs) {
        const Bytes output = read_file(name);
        ASSERT_EQ(output.size(), input.size()) << name;
        EXPECT_EQ(header_of(output), header_of(input)) << name;
        // The reference works on the pixels in memory, so the borders and the inner lines of the
        // output are both checked, byte for byte.
        EXPECT_EQ(Bytes(output.begin() + 512, output.end()),
                  reference::filter_image(operation, kernel, pixel_bytes, lines, pixels))
            << name;
    }
    // The last progress shown is below 100: line 36 of 40 is 90 %.
    EXPECT_EQ(pc.row_text(18).substr(17, 36), "percentage of image filtered :   90 ");
    EXPECT_EQ(pc.attr(18, 17), 46);
}

// Only the middle pixel has a full neighbourhood. Sorted, its nine values are eight zeros and 200,
// so the median is 0; the border pixels are zero already.
TEST_F(FileEngines, AThreeLineImageShowsNoProgress) {
    const Bytes pixel_bytes{0, 0, 0, 0, 200, 0, 0, 0, 0};
    write_file("small.dat", image_file(3, 3, pixel_bytes));
    result = filters::filter_median(pc.machine.dos, "small.dat", "median.dat", 3, 3);
    EXPECT_EQ(result.outcome, FileOutcome::DONE);
    const Bytes output = read_file("median.dat");
    EXPECT_EQ(Bytes(output.begin() + 512, output.end()), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pc.row_text(18).substr(17, 36), std::string(36, ' '));
}

TEST_F(FileEngines, LinesTheInputLacksReadAsZero) {
    // The header says 5 lines of 4; the file holds 2 and a half.
    const Bytes pixel_bytes{9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    write_file("short.dat", image_file(5, 4, pixel_bytes));
    // The kernel has weight 1 in the centre and 0 elsewhere, so the output shows exactly what was
    // read: two full lines, then 9 9 0 0, then a line of zeros.
    result = filters::filter_3x3(pc.machine.dos, "short.dat", "3x3.dat",
                                 filters::Kernel{{0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 0}, 5, 4);
    EXPECT_EQ(result.outcome, FileOutcome::DONE);
    const Bytes output = read_file("3x3.dat");
    ASSERT_EQ(output.size(), 512u + 20);
    EXPECT_EQ(Bytes(output.begin() + 512, output.end()),
              (Bytes{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// With two lines no pixel has a neighbour both above and below, so there is nothing to filter and
// the output equals the input, header included.
TEST_F(FileEngines, ImagesOfFewerThanThreeLinesAreCopied) {
    const Bytes pixel_bytes{1, 250, 3, 4, 0, 6};
    const Bytes input = image_file(2, 3, pixel_bytes);
    write_file("two.dat", input);
    result = filters::filter_texture(pc.machine.dos, "two.dat", "texture.dat", 2, 3);
    EXPECT_EQ(result.outcome, FileOutcome::DONE);
    EXPECT_EQ(read_file("texture.dat"), input);
}

TEST_F(FileEngines, AMissingInputIsReportedAndNothingIsWritten) {
    result = filters::filter_median(pc.machine.dos, "absent.dat", "median.dat", 10, 10);
    EXPECT_EQ(result.outcome, FileOutcome::INPUT_OPEN_FAILED);
    EXPECT_EQ(filters::engine_message(result), "open input file error");
    // The input is opened before an output is created, so a wrong name leaves no empty file
    // behind.
    EXPECT_FALSE(file_exists("median.dat"));
}

TEST_F(FileEngines, AnOutputThatCannotBeCreatedIsReported) {
    write_file("scene.dat", image_file(4, 4, Bytes(16, 7)));
    // The folder does not exist in the fresh directory, which makes creating the file fail while
    // the input is in order.
    result = filters::filter_median(pc.machine.dos, "scene.dat", "nowhere/median.dat", 4, 4);
    EXPECT_EQ(result.outcome, FileOutcome::OUTPUT_OPEN_FAILED);
    EXPECT_EQ(filters::engine_message(result), "open output file error");
}

TEST_F(FileEngines, AFailedWriteKeepsTheOldOutputAndLeavesNoTemporaryFile) {
    write_file("scene.dat", image_file(50, 100, filters_test::random_pixels(50, 100, 1)));
    const Bytes old_output{1, 2, 3};
    write_file("median.dat", old_output);
    // The whole output would be 512 + 5000 = 5512 bytes, so the failure at 3000 comes in the
    // middle of the pixel lines.
    pc.machine.dos.inject_write_failure_after(3000);
    result = filters::filter_median(pc.machine.dos, "scene.dat", "median.dat", 50, 100);
    EXPECT_EQ(result.outcome, FileOutcome::WRITE_FAILED);
    EXPECT_EQ(filters::engine_message(result), "Write error - file not saved !");
    EXPECT_EQ(read_file("median.dat"), old_output);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        (void)entry;
        ++files;
    }
    // Just the input and the old output; a temporary file left behind would make it three.
    EXPECT_EQ(files, 2);
}

TEST_F(FileEngines, AReadErrorKeepsTheOldOutputAndLeavesNoTemporaryFile) {
    write_file("scene.dat", image_file(20, 30, filters_test::random_pixels(20, 30, 2)));
    const Bytes old_output{9, 8, 7};
    write_file("texture.dat", old_output);
    // The header is the first read, line 1 the second: line 7 fails.
    pc.machine.dos.inject_failure(pc::FileOperation::READ, 8);
    result = filters::filter_texture(pc.machine.dos, "scene.dat", "texture.dat", 20, 30);
    // Without this check, a run that never got as far as the eighth read could not be told from
    // one that ignored the error.
    EXPECT_TRUE(pc.machine.dos.injected_failure_hit());
    EXPECT_EQ(result.outcome, FileOutcome::READ_FAILED);
    EXPECT_EQ(filters::engine_message(result), "Read error - file not filtered !");
    EXPECT_EQ(read_file("texture.dat"), old_output);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2);
}

// The expected lines come from the pixels as they were before the run. If filtered lines overwrote
// the input while it was still being read, later lines would be computed from them and differ. The
// first call fails at the open and leaves the file as it is for the second.
TEST_F(FileEngines, AnOutputFilteredIntoItselfIsReadWholeFirst) {
    const int lines = 30;
    const int pixels = 21;
    const Bytes pixel_bytes = filters_test::random_pixels(lines, pixels, 11);
    write_file("median.dat", image_file(lines, pixels, pixel_bytes));
    result = filters::filter_median(pc.machine.dos, "median", "median.dat", lines, pixels);
    // A name without an extension does not name the file; the dialog adds it.
    EXPECT_EQ(result.outcome, FileOutcome::INPUT_OPEN_FAILED);
    result = filters::filter_median(pc.machine.dos, "median.dat", "median.dat", lines, pixels);
    EXPECT_EQ(result.outcome, FileOutcome::DONE);
    const Bytes output = read_file("median.dat");
    EXPECT_EQ(Bytes(output.begin() + 512, output.end()),
              reference::filter_image(reference::Operation::MEDIAN, filters::Kernel{}, pixel_bytes, lines, pixels));
}

}  // namespace
