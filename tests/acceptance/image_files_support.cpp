/*
 * Builds a test image in memory: a zero-filled 512-byte header, then the values of the pixel
 * callback, line by line.
 */
#include <cassert>

#include "image_files.h"

namespace acceptance {

std::vector<uint8_t> embedded_header_image(int lines, int pixels, const std::function<uint8_t(int, int)>& pixel,
                                           std::string_view header_text) {
    constexpr size_t HEADER_BYTES = 512;
    constexpr size_t TEXT_OFFSET = 9;
    assert(header_text.size() <= HEADER_BYTES - TEXT_OFFSET && "header text longer than 503 bytes");
    std::vector<uint8_t> file(HEADER_BYTES, 0);
    file[0] = 0x19;
    file[1] = 0xF2;
    file[2] = 0x18;
    file[3] = 0xFB;
    // Counts are stored low byte first: 512 pixels (0x0200) become 0x00, 0x02. Two bytes hold at
    // most 65535.
    file[4] = static_cast<uint8_t>(lines & 0xFF);
    file[5] = static_cast<uint8_t>((lines >> 8) & 0xFF);
    file[6] = static_cast<uint8_t>(pixels & 0xFF);
    file[7] = static_cast<uint8_t>((pixels >> 8) & 0xFF);
    file[8] = 0;
    for (size_t i = 0; i < header_text.size(); ++i) file[TEXT_OFFSET + i] = static_cast<uint8_t>(header_text[i]);
    file.reserve(HEADER_BYTES + static_cast<size_t>(lines) * static_cast<size_t>(pixels));
    for (int l = 0; l < lines; ++l) {
        // The vector already holds the header, so the first value appended lands at offset 512.
        for (int p = 0; p < pixels; ++p) file.push_back(pixel(l, p));
    }
    return file;
}

}  // namespace acceptance
