/*
 * Checks the byte and text layouts of image files with fixed literals. Build and parse, or write
 * and read, are run back to back, and single bytes are compared with constants as well, because a
 * round trip alone would pass if both directions shared the same mistake. The tests share no
 * state, so each can run alone.
 */
#include "formats/file_layouts.h"

#include <gtest/gtest.h>

namespace {

using formats::ImageFileShape;

TEST(UsablePixels, FillerIsCutUnlessNegative) {
    const std::pair<ImageFileShape, int> cases[] = {
        {{10, 100, 2}, 98},
        {{10, 100, -1}, 100},
        {{10, 100, 0}, 100},
        {{10, 100, 100}, 0},
    };
    // int{} makes the count print as a number; a one-byte integer would stream as a character.
    for (const auto& [shape, usable] : cases)
        EXPECT_EQ(formats::usable_pixels(shape), usable) << int{shape.filler_count};
}

TEST(FileHeader, BuildsAndParsesTheSameFields) {
    formats::HeaderText text{};
    // The factor 7 is odd, so any 256 neighbouring bytes all differ and a shifted copy of the text
    // shows.
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<uint8_t>(i * 7);
    formats::FileHeaderBytes bytes{};
    formats::build_file_header(300, 1000, text, bytes);
    EXPECT_EQ(bytes[0], 0x19);
    EXPECT_EQ(bytes[3], 0xFB);
    // Little-endian: 300 is 0x012C, so byte 4 holds 0x2C and byte 5 holds 0x01.
    EXPECT_EQ(bytes[4], 300 & 0xFF);
    EXPECT_EQ(bytes[5], 300 >> 8);
    EXPECT_EQ(bytes[8], 0);
    EXPECT_EQ(bytes[9], text[0]);
    EXPECT_EQ(bytes[511], text[502]);

    ImageFileShape shape;
    formats::HeaderText read{};
    EXPECT_TRUE(formats::parse_file_header(bytes, shape, read));
    EXPECT_EQ(shape.line_count, 300);
    EXPECT_EQ(shape.line_length, 1000);
    EXPECT_EQ(shape.filler_count, 0);
    EXPECT_EQ(read, text);

    // One changed signature byte is enough for the parser to refuse the header.
    bytes[3] = 0xFA;
    EXPECT_FALSE(formats::parse_file_header(bytes, shape, read));
}

TEST(FileHeader, CountsAreSigned) {
    formats::FileHeaderBytes bytes{};
    formats::build_file_header(-2, -1, formats::HeaderText{}, bytes);
    // The builder takes no filler count, so the byte is set by hand; 0xFF reads as -1.
    bytes[8] = 0xFF;
    ImageFileShape shape;
    formats::HeaderText text{};
    formats::parse_file_header(bytes, shape, text);
    EXPECT_EQ(shape.line_count, -2);
    EXPECT_EQ(shape.line_length, -1);
    EXPECT_EQ(shape.filler_count, -1);
}

TEST(SeparateHeaderLine, FourRightJustifiedFields) {
    struct Case {
        std::string_view line;
        bool read;
        formats::SeparateHeaderLine values;
    };
    // Each field is five characters wide, so 99999 fills one completely. A filler of 255 comes
    // back as -1, and a short line, a blank field or a stray letter makes the whole line fail.
    const Case cases[] = {
        {"    1  100  200    0", true, {1, {100, 200, 0}}},
        {"    1  100  200    2 trailing text", true, {1, {100, 200, 2}}},
        {"   -1   -5 4097   -1", true, {-1, {-5, 4097, -1}}},
        {"    1  100  200  255", true, {1, {100, 200, -1}}},
        {"99999    1    1    0", true, {99999, {1, 1, 0}}},
        {"    1  100  200", false, {}},
        {"1 100 200 0", false, {}},
        {"    1  1x0  200    0", false, {}},
        {"    1       200    0", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        formats::SeparateHeaderLine values;
        ASSERT_EQ(formats::parse_separate_header_line(c.line, values), c.read) << c.line;
        if (!c.read) continue;
        EXPECT_EQ(values.first_value, c.values.first_value) << c.line;
        EXPECT_EQ(values.shape.line_count, c.values.shape.line_count) << c.line;
        EXPECT_EQ(values.shape.line_length, c.values.shape.line_length) << c.line;
        EXPECT_EQ(values.shape.filler_count, c.values.shape.filler_count) << c.line;
    }
}

TEST(PaletteFile, RegistersThenGreyRampLittleEndian) {
    // The sixteen registers keep their index as byte offset, and the 32-bit value follows from
    // byte 16, lowest byte first.
    const formats::PaletteRecord palette{{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}, 0x01020304};
    formats::PaletteFileBytes bytes{};
    formats::palette_to_bytes(palette, bytes);
    EXPECT_EQ(bytes[6], 20);
    EXPECT_EQ(bytes[15], 63);
    EXPECT_EQ(bytes[16], 0x04);
    EXPECT_EQ(bytes[19], 0x01);
    formats::PaletteRecord back{};
    formats::palette_from_bytes(bytes, back);
    EXPECT_EQ(back, palette);
}

}  // namespace
