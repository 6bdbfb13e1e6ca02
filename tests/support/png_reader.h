// PNG pictures read back by the tests' own reader: the program's screenshots and
// dumps, and the golden pictures they are compared with.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace test_support {

// An 8-bit RGB picture, rows from the top, and what its file said on the way.
struct Picture {
    int width_px = 0;
    int height_px = 0;
    std::vector<uint8_t> rgb;
    std::vector<std::string> chunk_types;  // in file order
    std::array<uint8_t, 5> format{};       // IHDR's depth, colour type, compression, filter and interlace
    std::vector<uint8_t> phys;             // the pHYs chunk's data, empty when none
    std::vector<uint8_t> row_filters;      // the filter type of each row
    // y counts from 0 here, as in the file.
    std::array<uint8_t, 3> at(int x, int y) const;
};

// Reads 8-bit RGB (or RGBA, grey) non-interlaced PNGs, checking every chunk's
// CRC; false with a reason for anything else or a damaged file.
bool decode_png(std::span<const uint8_t> file, Picture& picture, std::string& error);

// Decodes a zlib stream (header, deflate blocks, Adler-32 checked). False with
// a reason on a damaged stream.
bool zlib_inflate(std::span<const uint8_t> stream, std::vector<uint8_t>& out, std::string& error);

}  // namespace test_support
