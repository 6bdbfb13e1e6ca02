// A fresh current directory per test, and the files in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

using Bytes = std::vector<uint8_t>;

// Makes a new empty directory the current one for its lifetime, and removes it
// afterwards. Each is new: tests of one process never share one.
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
// The names in directory, sorted.
std::vector<std::string> directory_names(const std::filesystem::path& directory = ".");

}  // namespace test_support
