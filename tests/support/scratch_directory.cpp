/*
 * Gives a test its own working directory and helpers that write, read and list files. The
 * constructor saves the current directory before moving into the new one, so relative names passed
 * to the helpers land there while the object lives.
 */
#include "support/scratch_directory.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace test_support {

ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
    static int made = 0;
    // The process id keeps parallel test processes apart, the counter keeps objects within one
    // process apart.
    path = std::filesystem::temp_directory_path() /
           ("sparn_test_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    std::filesystem::current_path(path);
}

ScratchDirectory::~ScratchDirectory() {
    // Moves out before the directory is deleted. The error_code overload keeps a failed removal
    // from throwing out of the destructor.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void write_file(const std::filesystem::path& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes read_file(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> directory_names(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace test_support
