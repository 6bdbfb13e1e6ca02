// Image files with the 512-byte header, made in code byte by byte from the
// layout (signature, line count at byte 4, line length at byte 6, filler count
// at byte 8, header text from byte 9), never by the system's own writer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace test_support {

using Bytes = std::vector<uint8_t>;

inline constexpr std::array<uint8_t, 4> IMAGE_FILE_SIGNATURE{0x19, 0xF2, 0x18, 0xFB};

// What the header says; the numbers are written little-endian as given, so a
// test can write what the system never would.
struct ImageFileHeader {
    int lines = 0;
    int line_length = 0;  // bytes per line
    int filler = 0;
    std::string_view text{};  // at most 503 bytes
    uint8_t text_fill = 0;    // the header's bytes after the text
    std::array<uint8_t, 4> signature = IMAGE_FILE_SIGNATURE;
};

// The header, then the line bytes as given.
Bytes image_file(const ImageFileHeader& header, std::span<const uint8_t> line_bytes = {});
// The header, then pixel(line, byte) for every byte of every line, both from 0.
Bytes image_file(const ImageFileHeader& header, const std::function<uint8_t(int line, int pixel)>& pixel);

}  // namespace test_support
