/*
 * Both forms of image_file start from the same header and append the line data, either given bytes
 * or one call of pixel per byte.
 */
#include "support/image_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace test_support {

namespace {

constexpr size_t HEADER_BYTES = 512;
constexpr size_t TEXT_OFFSET = 9;

void put_int16(int value, Bytes& bytes, size_t at) {
    // Low byte first: 300 is stored as 0x2C, 0x01.
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

Bytes header_bytes(const ImageFileHeader& header) {
    EXPECT_LE(header.text.size(), HEADER_BYTES - TEXT_OFFSET) << "header text longer than the header";
    // The fill goes in first and the fields overwrite it, so it remains only behind the text.
    Bytes bytes(HEADER_BYTES, header.text_fill);
    std::copy(header.signature.begin(), header.signature.end(), bytes.begin());
    put_int16(header.lines, bytes, 4);
    put_int16(header.line_length, bytes, 6);
    bytes[8] = static_cast<uint8_t>(header.filler);
    std::copy_n(header.text.begin(), std::min(header.text.size(), HEADER_BYTES - TEXT_OFFSET),
                bytes.begin() + TEXT_OFFSET);
    return bytes;
}

}  // namespace

Bytes image_file(const ImageFileHeader& header, std::span<const uint8_t> line_bytes) {
    Bytes bytes = header_bytes(header);
    bytes.insert(bytes.end(), line_bytes.begin(), line_bytes.end());
    return bytes;
}

Bytes image_file(const ImageFileHeader& header, const std::function<uint8_t(int line, int pixel)>& pixel) {
    Bytes bytes = header_bytes(header);
    // Negative counts are taken as 0, since as size_t they would ask for a huge reserve; the loops
    // then add nothing.
    bytes.reserve(HEADER_BYTES + static_cast<size_t>(std::max(header.lines, 0)) *
                                     static_cast<size_t>(std::max(header.line_length, 0)));
    for (int l = 0; l < header.lines; ++l) {
        for (int p = 0; p < header.line_length; ++p) bytes.push_back(pixel(l, p));
    }
    return bytes;
}

}  // namespace test_support
