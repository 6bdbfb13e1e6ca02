#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "filter_files.h"

namespace filters_test {

namespace fs = std::filesystem;

void write_file(const std::string& name, const Bytes& bytes) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

Bytes read_file(const std::string& name) {
    std::error_code error;
    const auto size = fs::file_size(name, error);
    if (error) return {};
    Bytes bytes(size);
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (f == nullptr) return {};
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    bytes.resize(got);
    return bytes;
}

bool file_exists(const std::string& name) {
    return fs::exists(name);
}

Bytes image_file(int lines, int pixels, const Bytes& pixel_bytes) {
    Bytes file(512, 0);
    file[0] = 0x19;
    file[1] = 0xF2;
    file[2] = 0x18;
    file[3] = 0xFB;
    file[4] = static_cast<uint8_t>(lines & 0xFF);
    file[5] = static_cast<uint8_t>((lines >> 8) & 0xFF);
    file[6] = static_cast<uint8_t>(pixels & 0xFF);
    file[7] = static_cast<uint8_t>((pixels >> 8) & 0xFF);
    const std::string text = "a filter test image";
    for (size_t i = 0; i < text.size(); ++i) file[9 + i] = static_cast<uint8_t>(text[i]);
    file.insert(file.end(), pixel_bytes.begin(), pixel_bytes.end());
    return file;
}

Bytes random_pixels(int lines, int pixels, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(static_cast<size_t>(lines) * static_cast<size_t>(pixels));
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

}  // namespace filters_test
