// The header text in an export's metadata: readable, with the bytes in hex
// only where the text cannot give all 503 back.
#include "hosttools/gdal/header_metadata.h"

#include <gtest/gtest.h>

#include <string>

namespace hosttools {
namespace {

// The 503 bytes: text, then what follows it byte for byte.
formats::HeaderText header(const std::string& text, const std::string& after = std::string("\x1A", 1)) {
    formats::HeaderText bytes{};
    const std::string all = text + after;
    for (size_t i = 0; i < all.size() && i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(all[i]);
    return bytes;
}

struct ReadBackCase {
    const char* name;
    formats::HeaderText bytes;
    const char* readable;  // the metadata's text, UTF-8
    bool reads_back;
};

TEST(HeaderMetadata, KeepsTheBytesInHexOnlyWhereTheTextCannotGiveThemBack) {
    const ReadBackCase cases[] = {
        {"TextCtrlZZeros", header("From L7.tif, band 4.\r\nScaled.\r\n"), "From L7.tif, band 4.\r\nScaled.\r\n", true},
        // Code page 437 beyond ASCII: a cent sign, a box corner and a block.
        {"CodePage437", header("\x9b 1992 \xc9\xcd\xbb \xdb"), "\u00a2 1992 \u2554\u2550\u2557 \u2588", true},
        // The glyphs the display shows for control bytes come back as those bytes.
        {"ControlGlyphs", header("\x01\x03\x7f"), "\u263a\u2665\u2302", true},
        {"BlanksBehindTheEnd", header("Ratio.", "\x1A    "), "Ratio.", false},
        {"NulInsideTheText", header(std::string("a\0b", 3)), "ab", false},
        {"NoEndAtAll", header(std::string(503, 'x'), ""), nullptr, true},
    };
    for (const ReadBackCase& c : cases) {
        const std::string text = readable_header_text(c.bytes);
        if (c.readable != nullptr) {
            EXPECT_EQ(text, c.readable) << c.name;
        }
        EXPECT_EQ(header_text_reads_back(c.bytes), c.reads_back) << c.name;
        formats::HeaderText back{};
        ASSERT_TRUE(header_bytes_from_text(text, back)) << c.name;
        EXPECT_EQ(back == c.bytes, c.reads_back) << c.name;
    }
}

TEST(HeaderMetadata, RefusesTextThatIsNoHeader) {
    formats::HeaderText back{};
    // A character code page 437 has no byte for, malformed UTF-8, and more than 503 bytes.
    EXPECT_FALSE(header_bytes_from_text("\u20ac", back));
    EXPECT_FALSE(header_bytes_from_text("\xc3", back));
    EXPECT_FALSE(header_bytes_from_text(std::string(504, 'x'), back));
}

}  // namespace
}  // namespace hosttools
