#include "utils_test_support.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace utils_test {

ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
    static int made = 0;
    path = std::filesystem::temp_directory_path() /
           ("sparn_utils_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    std::filesystem::current_path(path);
}

ScratchDirectory::~ScratchDirectory() {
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
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

Bytes embedded_image(int lines, int pixels, const Bytes& pixel_bytes, std::string_view text, uint8_t byte_8) {
    Bytes file(512, ' ');
    const uint8_t head[] = {0x19,
                            0xF2,
                            0x18,
                            0xFB,
                            static_cast<uint8_t>(lines),
                            static_cast<uint8_t>(lines >> 8),
                            static_cast<uint8_t>(pixels),
                            static_cast<uint8_t>(pixels >> 8),
                            byte_8};
    std::copy(std::begin(head), std::end(head), file.begin());
    std::copy(text.begin(), text.end(), file.begin() + 9);
    file.insert(file.end(), pixel_bytes.begin(), pixel_bytes.end());
    return file;
}

void press_keys(test_support::TestPc& pc, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        if (key.size() == 1) {
            pc.type(key);
        } else if (key.front() == '"') {
            pc.type(std::string_view(key).substr(1));
        } else {
            pc.press(key);
        }
    }
}

std::string dialog_line(const test_support::TestPc& pc, int row) {
    return pc.row_text(row, 0).substr(17, 46);
}

}  // namespace utils_test
