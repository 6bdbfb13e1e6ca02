#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "reliability/scratch_folder.h"

namespace reliability {

ScratchFolder::ScratchFolder() : previous_(std::filesystem::current_path()) {
    static int made = 0;
    path = std::filesystem::temp_directory_path() /
           ("sparn_reliability_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    std::filesystem::current_path(path);
}

ScratchFolder::~ScratchFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void write_file(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> folder_names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

Bytes embedded_image(int lines, int pixels, char text_letter) {
    Bytes bytes(512, 0);
    const uint8_t start[] = {0x19, 0xF2, 0x18, 0xFB, static_cast<uint8_t>(lines), 0, static_cast<uint8_t>(pixels),
                             0,    0};
    std::copy(std::begin(start), std::end(start), bytes.begin());
    std::fill(bytes.begin() + 9, bytes.end(), static_cast<uint8_t>(text_letter));
    for (int l = 1; l <= lines; ++l) {
        for (int p = 1; p <= pixels; ++p) bytes.push_back(static_cast<uint8_t>(l * 16 + p));
    }
    return bytes;
}

}  // namespace reliability
