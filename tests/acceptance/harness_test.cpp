// The harness's own readers: the zlib decoder, the PNG reader, the dump parser
// and the golden diff. A fault here would make every screen test lie.
#include "harness.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "golden.h"

namespace acceptance {
namespace {

using test_support::zlib_inflate;

// Reads two digits per byte, so "7801" gives 0x78, 0x01; an odd last digit is dropped.
std::vector<uint8_t> from_hex(std::string_view hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

std::vector<uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

// 120 runs of a-e, 1 to 4 long: the kind of text zlib codes with its own trees.
std::vector<uint8_t> runs_text() {
    // Run lengths cycle through 4 values and letters through 5, so the text begins "abbcccddddeaa"
    // and the pattern repeats only after 20 runs. The 120 runs make 30 * (1 + 2 + 3 + 4) = 300
    // bytes.
    std::vector<uint8_t> out;
    for (int i = 0; i < 120; ++i)
        out.insert(out.end(), static_cast<size_t>(i % 4 + 1), static_cast<uint8_t>('a' + i % 5));
    return out;
}

// One stream and the bytes it must decode to; name goes into the failure message, as all cases
// share one loop.
struct InflateCase {
    const char* name;
    const char* stream_hex;
    std::vector<uint8_t> want;
};

TEST(ZlibInflate, DecodesStoredFixedAndDynamicBlocks) {
    const std::vector<InflateCase> cases{
        {"stored", "7801011d00e2ff68656c6c6f2068656c6c6f2068656c6c6f2068656c6c6f2068656c6c6fa3100ae5",
         bytes_of("hello hello hello hello hello")},
        {"fixed", "78dacb48cdc9c957c8c04e0200a3100ae5", bytes_of("hello hello hello hello hello")},
        {"dynamic", "78dae5cbc11500000801d05991fd5748d6a893ff08a4a4c91960a171f281295c801df9f4f6630133a67405",
         runs_text()},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_TRUE(zlib_inflate(from_hex(c.stream_hex), out, error)) << c.name << ": " << error;
        EXPECT_EQ(out, c.want) << c.name;
    }
}

TEST(ZlibInflate, RefusesDamagedStreams) {
    // The first three are the fixed stream of the test above with one change each: a different
    // last digit, a missing end, a different first byte. Each must be refused with a reason.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"wrong checksum", "78dacb48cdc9c957c8c04e0200a3100ae6"},
        {"cut short", "78dacb48cdc9c957c8c04e"},
        {"not zlib", "00dacb48cdc9c957c8c04e0200a3100ae5"},
        {"reserved block type", "78da07000000000001"},
    };
    for (const auto& [name, hex] : cases) {
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_FALSE(zlib_inflate(from_hex(hex), out, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

// A PNG written here with stored blocks and a chosen filter per row, so that
// every filter the reader undoes is met.
std::vector<uint8_t> png_with_filters(int width, int height, const std::vector<uint8_t>& rgb, uint8_t depth = 8) {
    // PNG integers and the closing Adler-32 are stored with the high byte first.
    auto put32 = [](std::vector<uint8_t>& v, uint32_t x) {
        for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
    };
    // Three bytes per pixel whatever depth says; depth only goes into the header. rgb must hold
    // width * height * 3 bytes.
    const size_t stride = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> raw;
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        // Rows take filters 0 to 4 in turn, so a picture needs at least five rows to meet them
        // all.
        const uint8_t filter = static_cast<uint8_t>(y % 5);
        raw.push_back(filter);
        for (size_t i = 0; i < stride; ++i) {
            const int x = rgb[y * stride + i];
            // a is the byte of the pixel to the left, b the one above and c the one above left,
            // with 0 outside the picture. They come from the unfiltered rgb, because a reader
            // predicts from bytes it has already restored.
            const int a = i >= 3 ? rgb[y * stride + i - 3] : 0;
            const int b = y > 0 ? rgb[(y - 1) * stride + i] : 0;
            const int c = i >= 3 && y > 0 ? rgb[(y - 1) * stride + i - 3] : 0;
            int pred = 0;
            if (filter == 1) pred = a;
            if (filter == 2) pred = b;
            if (filter == 3) pred = (a + b) / 2;
            if (filter == 4) {
                // The Paeth filter picks the neighbour nearest to a + b - c, with ties going to a,
                // then b. For a = 50, b = 60, c = 52, p is 58 and the distances are 8, 2 and 6, so
                // b is the prediction.
                const int p = a + b - c;
                const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            // The difference wraps modulo 256: x = 5 with a prediction of 10 is stored as 251, and
            // 251 + 10 wraps back to 5.
            raw.push_back(static_cast<uint8_t>(x - pred));
        }
    }
    // The two-byte zlib header, then a block header byte that marks a last, stored block. Its
    // length field has 16 bits, so raw must stay below 65536 bytes; the 7 by 5 picture needs 5 *
    // 22 = 110.
    std::vector<uint8_t> z{0x78, 0x01, 0x01};
    z.push_back(static_cast<uint8_t>(raw.size() & 0xFF));
    z.push_back(static_cast<uint8_t>(raw.size() >> 8));
    // A stored block repeats its length with all bits inverted, low byte first like the length
    // itself.
    z.push_back(static_cast<uint8_t>(~raw.size() & 0xFF));
    z.push_back(static_cast<uint8_t>((~raw.size() >> 8) & 0xFF));
    z.insert(z.end(), raw.begin(), raw.end());
    // Adler-32 over the uncompressed bytes, filter bytes included.
    uint32_t s1 = 1, s2 = 0;
    for (uint8_t byte : raw) {
        s1 = (s1 + byte) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    put32(z, (s2 << 16) | s1);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        put32(png, static_cast<uint32_t>(data.size()));
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        // A chunk's CRC covers its type and data but not its length, hence the start 4 bytes
        // before the data. It is computed before put32 appends anything to png.
        put32(png, static_cast<uint32_t>(
                       crc32(0, png.data() + png.size() - data.size() - 4, static_cast<uInt>(data.size() + 4))));
    };
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(width));
    put32(ihdr, static_cast<uint32_t>(height));
    // After the depth come colour type 2, which is RGB without alpha, and zeros for compression,
    // filter method and no interlacing.
    ihdr.insert(ihdr.end(), {depth, 2, 0, 0, 0});
    chunk("IHDR", ihdr);
    chunk("IDAT", z);
    chunk("IEND", {});
    return png;
}

TEST(DecodePng, UndoesEveryRowFilter) {
    // Five rows use each filter once, which the row_filters check below confirms.
    constexpr int W = 7, H = 5;
    std::vector<uint8_t> rgb;
    // The product wraps at 256 and makes neighbouring bytes differ, so a wrong prediction shows up
    // in the result.
    for (int i = 0; i < W * H * 3; ++i) rgb.push_back(static_cast<uint8_t>(i * 97 + (i / 3) * 13));
    Picture picture;
    std::string error;
    ASSERT_TRUE(decode_png(png_with_filters(W, H, rgb), picture, error)) << error;
    EXPECT_EQ(picture.width_px, W);
    EXPECT_EQ(picture.height_px, H);
    EXPECT_EQ(picture.rgb, rgb);
    EXPECT_EQ(picture.row_filters, (std::vector<uint8_t>{0, 1, 2, 3, 4}));
    // The last pixel starts at byte (4 * 7 + 6) * 3 = 102.
    EXPECT_EQ(picture.at(6, 4), (std::array<uint8_t, 3>{rgb[102], rgb[103], rgb[104]}));
}

TEST(DecodePng, RefusesWhatIsNotARgbPicture) {
    std::vector<uint8_t> png = png_with_filters(2, 2, std::vector<uint8_t>(12, 7));
    Picture picture;
    std::string error;
    auto cut = png;
    // The 20 bytes are the whole IEND chunk (12), the CRC of IDAT (4) and the last 4 bytes of its
    // data.
    cut.resize(cut.size() - 20);
    EXPECT_FALSE(decode_png(cut, picture, error));
    auto bad_signature = png;
    bad_signature[1] = 'Q';
    EXPECT_FALSE(decode_png(bad_signature, picture, error));
    EXPECT_FALSE(decode_png(png_with_filters(2, 2, std::vector<uint8_t>(12, 7), 16), picture, error));
    auto bad_crc = png;
    // IHDR's CRC starts at byte 29: 8 of signature, 8 of chunk length and type, 13 of data.
    bad_crc[8 + 8 + 13] ^= 1;  // in IHDR's CRC
    EXPECT_FALSE(decode_png(bad_crc, picture, error));
    EXPECT_EQ(error, "bad CRC in the IHDR chunk");
}

std::string sample_dump() {
    // Builds 56 lines: four of head, a title and 25 rows of text, a title and 25 rows of
    // attributes.
    std::string d = "mode 16\npage 1\ncursor 24 79 hidden\nbells 2\ntext\n";
    for (int r = 0; r < 25; ++r) {
        std::string row(80, ' ');
        // This row has 80 characters in 84 bytes, so a parser that counted bytes would refuse it.
        if (r == 3) row = "\u2554" + std::string(78, ' ') + "\u2557";  // two three-byte characters
        d += row + "\n";
    }
    d += "attributes\n";
    for (int r = 0; r < 25; ++r) {
        std::string row;
        // Upper and lower case hex digits both occur, so the parser has to accept either.
        for (int c = 0; c < 80; ++c) row += r == 3 && c == 1 ? "AE" : "1b";
        d += row + "\n";
    }
    return d;
}

TEST(ParseDump, ReadsTheHeadTheRowsAndTheAttributes) {
    ScreenDump dump;
    std::string error;
    ASSERT_TRUE(parse_dump(sample_dump(), dump, error)) << error;
    EXPECT_EQ(dump.mode, 16);
    EXPECT_EQ(dump.page, 1);
    EXPECT_EQ(dump.cursor_row, 24);
    EXPECT_EQ(dump.cursor_column, 79);
    EXPECT_FALSE(dump.cursor_shown);
    EXPECT_EQ(dump.bells, 2);
    EXPECT_EQ(dump.text[3].substr(0, 3), "\u2554");
    EXPECT_EQ(dump.attributes[3][1], 0xAE);
    EXPECT_EQ(dump.attributes[24][79], 0x1B);
}

TEST(ParseDump, RefusesDamagedDumps) {
    const std::string good = sample_dump();
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string d = good;
        // Changes the first occurrence only. from must occur in the dump, as replace throws when
        // find returns npos.
        d.replace(d.find(from), from.size(), to);
        return d;
    };
    // Removing the right corner leaves row 3 with 79 characters, one short of a full row.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"short", good.substr(0, good.size() / 2)},    {"no mode", replaced("mode 16", "mood 16")},
        {"cursor state", replaced("hidden", "maybe")}, {"row length", replaced("\u2557", "")},
        {"attribute hex", replaced("AE", "ZZ")},
    };
    for (const auto& [name, text] : cases) {
        ScreenDump dump;
        std::string error;
        EXPECT_FALSE(parse_dump(text, dump, error)) << name;
    }
}

TEST(LineDiff, NamesTheScreenRowsThatDiffer) {
    std::string expected = sample_dump();
    std::string actual = expected;
    actual.replace(actual.find("bells 2"), 7, "bells 3");
    const std::string diff = line_diff(expected, actual);
    EXPECT_NE(diff.find("line 4:"), std::string::npos) << diff;
    EXPECT_NE(diff.find("- bells 2"), std::string::npos) << diff;
    EXPECT_NE(diff.find("+ bells 3"), std::string::npos) << diff;
    EXPECT_EQ(line_diff(expected, expected), "");

    const size_t row_3 = actual.find("\u2554");
    // Swaps one three-byte character for a single byte. The row is the ninth line of the dump,
    // index 8, which the diff calls text row 8 - 5 = 3.
    actual.replace(row_3, 3, "X");
    EXPECT_NE(line_diff(expected, actual).find("text row 3:"), std::string::npos);
}

}  // namespace
}  // namespace acceptance
