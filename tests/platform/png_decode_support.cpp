/*
 * Takes a PNG apart in memory so that tests can compare its chunks and pixels. The chunk walk
 * checks each CRC, notes the chunk types in order and joins the IDAT bodies; they are inflated
 * after the walk, when IHDR has given the size. Just one kind of picture passes: 8-bit RGB, not
 * interlaced, filter 0 in the rows. Results are appended to the caller's struct, so it has to
 * start empty.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstddef>
#include <string>
#include <vector>

#include "png_decode.h"

namespace platform_test {
namespace {

// Big-endian: bytes 0, 0, 1, 44 give 300. The inner cast to uint8_t keeps a char above 0x7F from
// being sign-extended over the higher bytes.
uint32_t read_u32(const std::string& data, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(data[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(data[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(data[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(data[at + 3]));
}

}  // namespace

void decode_png(const std::string& data, DecodedPng& png) {
    // A failed ASSERT returns from this function alone; the calling test goes on with a partly
    // filled struct.
    ASSERT_GE(data.size(), 8u);
    ASSERT_EQ(data.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    std::string idat;
    for (size_t at = 8; at < data.size();) {
        uint32_t length = read_u32(data, at);
        std::string type = data.substr(at + 4, 4);
        std::string body = data.substr(at + 8, length);
        uint32_t crc = read_u32(data, at + 8 + length);
        // The CRC covers the type and the body but not the length field, hence the start at +4 and
        // the size length + 4.
        auto expected_crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(data.data() + at + 4), static_cast<uInt>(length + 4)));
        EXPECT_EQ(crc, expected_crc) << type;
        png.chunk_types.push_back(type);
        if (type == "IHDR") {
            png.width_px = read_u32(body, 0);
            png.height_px = read_u32(body, 4);
            EXPECT_EQ(body.substr(8), std::string("\x08\x02\x00\x00\x00", 5));
        } else if (type == "pHYs") {
            png.phys.assign(body.begin(), body.end());
        } else if (type == "IDAT") {
            idat += body;
        }
        // Length, type and CRC take 4 bytes each around the body.
        at += 12 + length;
    }
    // One filter byte precedes the RGB triples: 3 pixels make a row of 10 bytes.
    size_t row_bytes = png.width_px * 3 + 1;
    std::vector<uint8_t> raw(row_bytes * png.height_px);
    uLongf raw_size = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef*>(idat.data()), idat.size()), Z_OK);
    ASSERT_EQ(raw_size, raw.size());
    for (size_t y = 0; y < png.height_px; ++y) {
        EXPECT_EQ(raw[y * row_bytes], 0) << "filter of row " << y;
        png.rgb.insert(png.rgb.end(), raw.begin() + static_cast<long>(y * row_bytes + 1),
                       raw.begin() + static_cast<long>((y + 1) * row_bytes));
    }
}

}  // namespace platform_test
