// A scratch current directory with small image files for the utilities' tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_directory.h"
#include "support/test_machine.h"

namespace utils_test {

using Bytes = std::vector<uint8_t>;

using test_support::directory_names;
using test_support::read_file;
using test_support::ScratchDirectory;
using test_support::write_file;

// The 512-byte header (signature, counts, byte 8, text) and then the pixels.
Bytes embedded_image(int lines, int pixels, const Bytes& pixel_bytes, std::string_view text = {}, uint8_t byte_8 = 0);

// Queues keys: names of one character are typed, longer ones are key names
// ("Enter", "Esc", "Ctrl-Z") unless they start with '"', which types the rest.
void press_keys(test_support::TestPc& pc, const std::vector<std::string>& keys);

// Columns 17 ... 62 of row 18 of page 0: the dialog box's text line.
std::string dialog_line(const test_support::TestPc& pc, int row = 18);

}  // namespace utils_test
