/*
 * Builds file names by cutting text at its first blank or dot and appending an extension, and
 * derives a drive number from a letter and colon at the front.
 */
#include "image/file_names.h"

#include <algorithm>

namespace image {

bool put_extension(std::span<const char> typed, std::string_view extension, std::string& name) {
    const auto end = std::find_if(typed.begin(), typed.end(), [](char ch) { return ch == ' ' || ch == '.'; });
    if (end == typed.end() || end == typed.begin()) return false;
    name.assign(typed.begin(), end);
    name += extension;
    return true;
}

void change_extension(std::string& name, std::string_view extension) {
    const size_t dot = name.find('.');
    name.resize(dot == std::string::npos ? name.size() : dot);
    name += extension;
}

int drive_number(std::string_view name) {
    if (name.size() < 2 || name[1] != ':') return 0;
    int code = static_cast<unsigned char>(name[0]);
    // Folds lower case onto upper: "c:" gives 99 - 32 - 64 = 3, as "C:" does.
    if (code > 96) code -= 32;
    return code - 64;
}

}  // namespace image
