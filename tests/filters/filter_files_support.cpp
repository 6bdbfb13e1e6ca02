/*
 * Helpers that write, read and build the files of the filter tests, working on bare names in the
 * current directory. They report no errors of their own: a failed write is skipped and an
 * unreadable file comes back empty, so a problem shows up in the checks of the calling test.
 */
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "filter_files.h"
#include "support/image_file.h"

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
    // Keeps only the bytes really read, should the read end early.
    bytes.resize(got);
    return bytes;
}

bool file_exists(const std::string& name) {
    return fs::exists(name);
}

Bytes image_file(int lines, int pixels, const Bytes& pixel_bytes) {
    return test_support::image_file({.lines = lines, .line_length = pixels, .text = "a filter test image"},
                                    pixel_bytes);
}

Bytes random_pixels(int lines, int pixels, uint32_t seed) {
    // The C++ standard fixes the sequence of mt19937, so a seed gives the same pixels on every
    // platform; the cast keeps the low eight bits of each number.
    std::mt19937 random(seed);
    Bytes bytes(static_cast<size_t>(lines) * static_cast<size_t>(pixels));
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

}  // namespace filters_test
