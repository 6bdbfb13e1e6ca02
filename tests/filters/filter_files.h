// Image files and a fresh current directory for the filter tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace filters_test {

using Bytes = std::vector<uint8_t>;

using test_support::ScratchDirectory;

void write_file(const std::string& name, const Bytes& bytes);
Bytes read_file(const std::string& name);
bool file_exists(const std::string& name);

// An embedded-header file: the header says lines x pixels, then pixels follow as given.
Bytes image_file(int lines, int pixels, const Bytes& pixel_bytes);
// lines x pixels of values from a fixed seed.
Bytes random_pixels(int lines, int pixels, uint32_t seed);

}  // namespace filters_test
