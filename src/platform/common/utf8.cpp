/*
 * Converts between UTF-8 and code points, with the byte rules kept in Utf8Checker: decode_utf8
 * passes it each byte before using its bits, while append_utf8 encodes whatever code point it is
 * given.
 */
#include "platform/common/utf8.h"

#include <cstdint>

namespace pc {

bool decode_utf8(std::string_view text, size_t& pos, char32_t& code_point) {
    if (pos >= text.size()) return false;
    Utf8Checker checker;
    auto lead = static_cast<unsigned char>(text[pos]);
    if (!checker.take(lead)) return false;
    // The checker has already refused stray continuation bytes and impossible leads, so what falls
    // through to 3 is F0 to F4.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : 3;
    if (pos + static_cast<size_t>(extra) >= text.size()) return false;
    // Drops the length bits of the lead: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 further
    // bytes.
    char32_t value = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int i = 1; i <= extra; ++i) {
        auto next = static_cast<unsigned char>(text[pos + static_cast<size_t>(i)]);
        if (!checker.take(next)) return false;
        value = (value << 6) | (next & 0x3Fu);
    }
    // The outputs change only here, once the whole sequence has passed.
    code_point = value;
    pos += static_cast<size_t>(extra) + 1;
    return true;
}

void append_utf8(char32_t code_point, std::string& out) {
    auto put = [&out](uint32_t byte) { out.push_back(static_cast<char>(byte)); };
    uint32_t c = code_point;
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+2592 becomes E2 96 92: the top 4 bits, then two groups of 6.
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

bool Utf8Checker::take(uint8_t byte) {
    if (remaining_ > 0) {
        if (byte < low_ || byte > high_) {
            remaining_ = 0;
            return false;
        }
        --remaining_;
        // A narrowed range holds for the second byte only: after E0 A0, the third may be anything
        // from 80 to BF.
        low_ = 0x80;
        high_ = 0xBF;
        return true;
    }
    if (byte < 0x80) return true;
    // The second byte's range rules out overlong forms (after E0 and F0),
    // surrogates (after ED) and code points past U+10FFFF (after F4).
    if (byte >= 0xC2 && byte <= 0xDF) {
        remaining_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        remaining_ = 2;
        if (byte == 0xE0) low_ = 0xA0;
        if (byte == 0xED) high_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        remaining_ = 3;
        if (byte == 0xF0) low_ = 0x90;
        if (byte == 0xF4) high_ = 0x8F;
    } else {
        return false;
    }
    return true;
}

}  // namespace pc
