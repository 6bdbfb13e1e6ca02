/*
 * Converts a header text between its fixed block of code page 437 bytes and strings fit for raster
 * metadata, and digests an image's pixels. readable_header_text and header_bytes_from_text go in
 * opposite directions, and header_text_reads_back runs one after the other to see whether anything
 * is lost. The hex pair carries each byte unchanged for the texts where something is. Both
 * functions that read a string build a local block first, so the caller's header changes only on
 * success.
 */
#include "hosttools/gdal/header_metadata.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "display_facts/cp437.h"
#include "hosttools/files/dat_image.h"

namespace hosttools {

namespace {

// The end of a header text.
constexpr uint8_t CTRL_Z = 26;

// Writes at most three bytes, so c must not exceed U+FFFF. U+00E9 becomes C3 A9.
void append_utf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next character of UTF-8 text; false at a malformed sequence.
bool next_utf8(std::string_view& text, char32_t& c) {
    const auto lead = static_cast<unsigned char>(text.front());
    // The top bits of the first byte give the length: 110 means two bytes, 1110 three, 11110 four.
    // A continuation byte, 10 at the top, gets 0 and is refused in first place. text must not be
    // empty, which the caller's loop ensures.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || text.size() < length) return false;
    // The shifted mask strips the length bits: for two bytes it is 0x1F, so C3 leaves 3, and a
    // following A9 makes 3 * 64 + 41 = 233, which is U+00E9.
    c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto follow = static_cast<unsigned char>(text[i]);
        if ((follow >> 6) != 2) return false;
        c = (c << 6) | (follow & 0x3F);
    }
    text.remove_prefix(length);
    return true;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string readable_header_text(const formats::HeaderText& header_text) {
    std::string out;
    for (const char byte : header_text_before_end(header_text)) {
        const auto b = static_cast<unsigned char>(byte);
        // Line ends and tabs stay what they are; NUL padding is dropped.
        if (b == '\r' || b == '\n' || b == '\t') {
            out += byte;
        } else if (b != 0) {
            append_utf8(pc::CP437_UNICODE[b], out);
        }
    }
    return out;
}

bool header_bytes_from_text(const std::string& readable, formats::HeaderText& header_text) {
    std::vector<uint8_t> bytes;
    std::string_view text = readable;
    while (!text.empty()) {
        char32_t c = 0;
        if (!next_utf8(text, c)) return false;
        // Taken before the table is searched, because readable_header_text passes these three
        // through without it.
        if (c == '\r' || c == '\n' || c == '\t') {
            bytes.push_back(static_cast<uint8_t>(c));
            continue;
        }
        // The search skips entry 0, so no character turns into a NUL byte. The index is still
        // counted from the table's start and is therefore the byte itself.
        const auto* at = std::find(pc::CP437_UNICODE.begin() + 1, pc::CP437_UNICODE.end(), c);
        if (at == pc::CP437_UNICODE.end()) return false;
        bytes.push_back(static_cast<uint8_t>(at - pc::CP437_UNICODE.begin()));
    }
    if (bytes.size() > header_text.size()) return false;
    formats::HeaderText back{};
    std::copy(bytes.begin(), bytes.end(), back.begin());
    // A text that fills the whole block has no room for the end mark and goes without it; after a
    // shorter one the rest stays zero.
    if (bytes.size() < back.size()) back[bytes.size()] = CTRL_Z;
    header_text = back;
    return true;
}

bool header_text_reads_back(const formats::HeaderText& header_text) {
    formats::HeaderText back{};
    // Success alone is not enough: a dropped NUL still converts without an error, and only the
    // comparison shows the difference.
    return header_bytes_from_text(readable_header_text(header_text), back) && back == header_text;
}

std::string header_bytes_hex(const formats::HeaderText& header_text) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * header_text.size());
    for (const uint8_t b : header_text) {
        hex += DIGITS[b >> 4];
        hex += DIGITS[b & 15];
    }
    return hex;
}

bool header_bytes_from_hex(const std::string& hex, formats::HeaderText& header_text) {
    // The exact length keeps both indexes below inside the string.
    if (hex.size() != 2 * header_text.size()) return false;
    formats::HeaderText bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = hex_digit(hex[2 * i]);
        const int low = hex_digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    header_text = bytes;
    return true;
}

std::string image_digest(int pixels, int lines, std::span<const uint8_t> values) {
    // The arithmetic is unsigned 64-bit, so the multiplications wrap around, as the hash requires.
    uint64_t hash = 0xcbf29ce484222325u;
    auto add = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 0x100000001b3u;
    };
    // The size goes in first, so equal values laid out as 2 x 8 and as 4 x 4 are hashed from
    // different bytes. Shifting out the low byte first makes the digest independent of the host's
    // byte order.
    for (const int n : {pixels, lines}) {
        for (int shift = 0; shift < 32; shift += 8) add(static_cast<uint8_t>(static_cast<uint32_t>(n) >> shift));
    }
    for (const uint8_t v : values) add(v);
    // Sixteen digits, zero-padded, and the closing NUL.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace hosttools
