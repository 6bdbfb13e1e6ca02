// A fresh current folder per test, and the files in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace reliability {

using Bytes = std::vector<uint8_t>;

using ScratchFolder = test_support::ScratchDirectory;
using test_support::read_file;
using test_support::write_file;

// The names in the current folder, sorted.
inline std::vector<std::string> folder_names() {
    return test_support::directory_names();
}

// An embedded-header image file of lines x pixels whose pixel (l, p) is l * 16 + p.
Bytes embedded_image(int lines, int pixels, char text_letter);

}  // namespace reliability
