/*
 * Builds small image files in memory for the reliability tests: a 512-byte header, then one byte
 * per pixel, line after line.
 */
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "reliability/scratch_folder.h"

namespace reliability {

Bytes embedded_image(int lines, int pixels, char text_letter) {
    Bytes bytes(512, 0);
    // Both counts are cut to a low byte beside a zero high byte, so neither may exceed 255.
    const uint8_t start[] = {0x19, 0xF2, 0x18, 0xFB, static_cast<uint8_t>(lines), 0, static_cast<uint8_t>(pixels),
                             0,    0};
    std::copy(std::begin(start), std::end(start), bytes.begin());
    std::fill(bytes.begin() + 9, bytes.end(), static_cast<uint8_t>(text_letter));
    for (int l = 1; l <= lines; ++l) {
        for (int p = 1; p <= pixels; ++p) bytes.push_back(static_cast<uint8_t>(l * 16 + p));
    }
    return bytes;
}

}  // namespace reliability
