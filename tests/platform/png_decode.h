// PNG pictures read back by hand for the tests of the writer and the frontends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform_test {

// Chunk order, the pHYs values and the pixels of an 8-bit RGB picture.
struct DecodedPng {
    std::vector<std::string> chunk_types;
    uint32_t width_px = 0;
    uint32_t height_px = 0;
    std::vector<uint8_t> phys;
    std::vector<uint8_t> rgb;
};

// Checks the signature, every CRC, the IHDR format and each row's filter as it goes.
void decode_png(const std::string& data, DecodedPng& png);

}  // namespace platform_test
