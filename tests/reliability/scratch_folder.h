// A fresh current folder per test, and the files in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace reliability {

using Bytes = std::vector<uint8_t>;

// Makes a new empty folder the current one for its lifetime.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path path;

private:
    std::filesystem::path previous_;
};

void write_file(const std::string& name, const Bytes& bytes);
Bytes read_file(const std::string& name);
// The names in the current folder, sorted.
std::vector<std::string> folder_names();

// An embedded-header image file of lines x pixels whose pixel (l, p) is l * 16 + p.
Bytes embedded_image(int lines, int pixels, char text_letter);

}  // namespace reliability
