/*
 * Tests the reading side of image files: pixel data into the image store, header text, header
 * shape and file size. Each test writes small files into a scratch directory and reads them
 * through the emulated DOS, often under a name in another case. Pixel tests then fetch lines back
 * out of the store and compare them with the pattern computed for the source line and pixel.
 * Failures are checked by outcome, and for pixel data also by what the store still holds.
 */
#include "image/image_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "image/image_store.h"
#include "image/image_test_files.h"

namespace {

using image_test::pattern;

// The store's line as it is now, count bytes at the given stride.
std::vector<uint8_t> stored(const image::ImageStore& store, int line, int stride, int count) {
    // The line counts from 0 in the store, unlike the file's lines, which count from 1. The stride
    // must be the number of pixels each line was stored with, or the fetch starts in the wrong
    // place.
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    image::fetch_line(store, bytes, line, stride, 0, count);
    return bytes;
}

class ImageReader : public ::testing::Test {
protected:
    test_support::TestPc pc;
    image_test::ScratchDirectory directory;
    image::LineBuffer line_buffer{};
    image::ImageStore store;
};

TEST_F(ImageReader, SampledSelectionsTakeEveryNthLineAndPixel) {
    struct Case {
        bool embedded;
        image::LoadSelection selection;
        std::vector<int> lines;
        std::vector<int> pixels;
    };
    const Case cases[] = {
        {true, {10, 20, 5, 1, 10, 3}, {10, 15, 20}, {1, 4, 7, 10}},
        {false, {10, 20, 5, 1, 10, 3}, {10, 15, 20}, {1, 4, 7, 10}},
        {true, {1, 3, 1, 5, 40, 1}, {1, 2, 3}, {}},
        {true, {7, 25, 6, 38, 40, 2}, {7, 13, 19, 25}, {38, 40}},
    };
    image_test::write_file("SCENE.DAT", image_test::embedded_image(30, 40, 0, "text"));
    image_test::write_file("RAW.DAT", image_test::pattern_lines(30, 40));
    for (const auto& c : cases) {
        std::vector<int> pixels = c.pixels;
        // An empty list stands for every pixel from first to last, which is right only for a pixel
        // step of 1: 5 to 40 gives 36 pixels.
        if (pixels.empty()) {
            for (int x = c.selection.first_pixel; x <= c.selection.last_pixel; ++x) pixels.push_back(x);
        }
        const formats::FileResult read = image::read_image_data(
            pc.machine.dos, store, c.embedded ? "scene.dat" : "raw.DAT", c.embedded, 40, line_buffer, c.selection);
        ASSERT_EQ(read.outcome, formats::FileOutcome::DONE);
        ASSERT_EQ(read.lines, static_cast<int>(c.lines.size()));
        ASSERT_EQ(read.pixels, static_cast<int>(pixels.size()));
        const int pixels_out = read.pixels;
        for (size_t n = 0; n < c.lines.size(); ++n) {
            std::vector<uint8_t> expected;
            for (int x : pixels) expected.push_back(pattern(c.lines[n], x));
            EXPECT_EQ(stored(store, static_cast<int>(n), pixels_out, pixels_out), expected) << "stored line " << n;
        }
    }
}

TEST_F(ImageReader, BytesBeyondTheEndOfAShortFileReadAsZero) {
    // Two whole lines of 10 and four bytes of the third; the selection wants four lines.
    image_test::Bytes bytes = image_test::embedded_image(2, 10, 0, "");
    bytes.insert(bytes.end(), {201, 202, 203, 204});
    image_test::write_file("SHORT.DAT", bytes);
    // The line count in the result stays at the four selected, although the file ends inside the
    // third. Callers cannot tell from it that the file was short.
    const formats::FileResult read =
        image::read_image_data(pc.machine.dos, store, "SHORT.DAT", true, 10, line_buffer, {1, 4, 1, 1, 10, 1});
    ASSERT_EQ(read.outcome, formats::FileOutcome::DONE);
    ASSERT_EQ(read.lines, 4);
    EXPECT_EQ(stored(store, 1, 10, 10)[9], pattern(2, 10));
    EXPECT_EQ(stored(store, 2, 10, 10), (std::vector<uint8_t>{201, 202, 203, 204, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(stored(store, 3, 10, 10), std::vector<uint8_t>(10, 0));
}

TEST_F(ImageReader, AFileThatCannotBeOpenedLeavesTheStoreAlone) {
    // The marker bytes show that a failed open happens before anything is written to the store.
    std::fill(image::bank(store, 0).begin(), image::bank(store, 0).begin() + 100, uint8_t{77});
    const formats::FileResult read =
        image::read_image_data(pc.machine.dos, store, "MISSING.DAT", false, 10, line_buffer, {1, 10, 1, 1, 10, 1});
    EXPECT_EQ(read.outcome, formats::FileOutcome::INPUT_OPEN_FAILED);
    EXPECT_EQ(read.lines, 0);
    EXPECT_EQ(stored(store, 0, 100, 100), std::vector<uint8_t>(100, 77));
}

// An embedded header has its text from byte 9 to the end of its 512 bytes, which makes 503. A
// separate header has it behind the 20 bytes of numbers, so a file of 300 bytes gives 280.
TEST_F(ImageReader, HeaderTextFromOffsetNineOrTwenty) {
    image_test::Bytes embedded = image_test::embedded_image(1, 1, 0, "embedded text");
    image_test::write_file("EMB.DAT", embedded);
    // A separate header of 300 bytes: 280 bytes of text behind the numbers.
    image_test::Bytes separate = image_test::separate_header(1, 1, 1, 0, "\r\n");
    separate.resize(300, 'x');
    image_test::write_file("SEP.HDR", separate);

    struct Case {
        std::string_view name;
        bool embedded;
        size_t bytes_read;
        uint8_t first;
    };
    const Case cases[] = {{"emb.dat", true, 503, 'e'}, {"sep.hdr", false, 280, '\r'}};
    for (const auto& c : cases) {
        image::HeaderText text;
        // The filler makes bytes the read did not touch recognisable. For sep.hdr, positions 0 to
        // 279 come from the file and the rest must still be '?'.
        text.fill('?');
        ASSERT_TRUE(image::read_header_text(pc.machine.dos, c.name, text, c.embedded).done());
        EXPECT_EQ(text[0], c.first) << c.name;
        EXPECT_TRUE(
            std::all_of(text.begin() + static_cast<long>(c.bytes_read), text.end(), [](uint8_t b) { return b == '?'; }))
            << c.name << ": positions past the file keep their content";
        if (c.bytes_read < text.size()) {
            EXPECT_EQ(text[c.bytes_read - 1], 'x');
        }
    }
    image::HeaderText text{};
    EXPECT_EQ(image::read_header_text(pc.machine.dos, "NONE.HDR", text, false).outcome,
              formats::FileOutcome::INPUT_OPEN_FAILED);
}

// The size must match exactly: the 256-byte file is refused when 255 or 257 bytes are expected. A
// missing file is an open error even when 0 bytes are expected, so it is not taken for an empty
// one.
TEST_F(ImageReader, FileSizeIsCheckedAgainstTheExpectedBytes) {
    image_test::write_file("LUT.STR", image_test::Bytes(256, 1));
    const std::pair<int32_t, formats::FileOutcome> cases[] = {{256, formats::FileOutcome::DONE},
                                                              {255, formats::FileOutcome::FORMAT_REFUSED},
                                                              {257, formats::FileOutcome::FORMAT_REFUSED}};
    for (const auto& [expected, outcome] : cases) {
        EXPECT_EQ(image::check_file_size(pc.machine.dos, "lut.str", expected).outcome, outcome) << expected;
    }
    EXPECT_EQ(image::check_file_size(pc.machine.dos, "NONE.STR", 0).outcome, formats::FileOutcome::INPUT_OPEN_FAILED);
}

TEST_F(ImageReader, TheFileHeaderIsReadWithTheBytesTheCallerNeeds) {
    // 7 lines of 300 bytes, then the text; the whole header is 512 bytes.
    image_test::Bytes whole = image_test::embedded_image(7, 300, 0, "header words");
    // The resize drops the pixel data and leaves the bare 512-byte header, the largest minimum
    // asked for below.
    whole.resize(512);
    image_test::write_file("WHOLE.DAT", whole);
    // Only the signature and the line count: the pixel count is not in the file.
    image_test::write_file("SIX.DAT", image_test::Bytes(whole.begin(), whole.begin() + 6));
    image_test::Bytes wrong = whole;
    wrong[0] = 0x18;
    image_test::write_file("WRONG.DAT", wrong);

    struct Case {
        std::string_view name;
        size_t minimum_bytes;
        formats::FileOutcome outcome;
        int32_t line_count;
        int32_t line_length;
    };
    const Case cases[] = {
        {"whole.dat", 512, formats::FileOutcome::DONE, 7, 300},
        {"six.dat", 4, formats::FileOutcome::DONE, 7, 0},
        {"six.dat", 8, formats::FileOutcome::FORMAT_REFUSED, 0, 0},
        {"wrong.dat", 4, formats::FileOutcome::FORMAT_REFUSED, 0, 0},
        {"none.dat", 4, formats::FileOutcome::INPUT_OPEN_FAILED, 0, 0},
    };
    for (const auto& c : cases) {
        // A new shape for each case, so the 300 from whole.dat cannot linger where six.dat must
        // report a line length of 0.
        formats::ImageFileShape shape;
        image::HeaderText text{};
        const formats::FileResult read = image::read_file_header(pc.machine.dos, c.name, c.minimum_bytes, shape, text);
        EXPECT_EQ(read.outcome, c.outcome) << c.name << " " << c.minimum_bytes;
        // The zeros in the table's refused cases are only fillers; the shape is not checked after
        // a failure.
        if (!read.done()) continue;
        EXPECT_EQ(shape.line_count, c.line_count) << c.name;
        EXPECT_EQ(shape.line_length, c.line_length) << c.name;
    }
    formats::ImageFileShape shape;
    image::HeaderText text{};
    ASSERT_TRUE(image::read_file_header(pc.machine.dos, "whole.dat", 512, shape, text).done());
    EXPECT_EQ(std::string(text.begin(), text.begin() + 12), "header words");
}

}  // namespace
