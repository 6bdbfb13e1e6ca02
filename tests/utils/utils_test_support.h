// A scratch current directory with small image files for the utilities' tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_machine.h"

namespace utils_test {

using Bytes = std::vector<uint8_t>;

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    std::filesystem::path path;

private:
    std::filesystem::path previous_;
};

void write_file(const std::filesystem::path& name, const Bytes& bytes);
Bytes read_file(const std::filesystem::path& name);
std::vector<std::string> directory_names(const std::filesystem::path& directory = ".");

// The 512-byte header (signature, counts, byte 8, text) and then the pixels.
Bytes embedded_image(int lines, int pixels, const Bytes& pixel_bytes, std::string_view text = {}, uint8_t byte_8 = 0);

// Queues keys: names of one character are typed, longer ones are key names
// ("Enter", "Esc", "Ctrl-Z") unless they start with '"', which types the rest.
void press_keys(test_support::TestPc& pc, const std::vector<std::string>& keys);

// Columns 17 ... 62 of row 18 of page 0: the dialog box's text line.
std::string dialog_line(const test_support::TestPc& pc, int row = 18);

}  // namespace utils_test
