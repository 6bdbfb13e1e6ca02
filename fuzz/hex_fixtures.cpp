/*
 * Turns commented hex text into input bytes, and gathers a target's fixtures as pairs of file name
 * and bytes.
 */
#include "hex_fixtures.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace fuzz {

Bytes read_hex_fixture(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::string digits;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        for (char c : line) {
            if (std::isxdigit(static_cast<unsigned char>(c))) digits.push_back(c);
        }
    }
    Bytes bytes;
    // Digits pair up across blanks and line ends, and an odd last one is dropped: "19 F" gives
    // only 0x19.
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::vector<std::pair<std::string, Bytes>> hex_fixtures_of(const std::filesystem::path& folder,
                                                           std::string_view target) {
    std::vector<std::pair<std::string, Bytes>> fixtures;
    std::error_code error;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder / std::string(target), error)) {
        if (entry.path().extension() != ".hex") continue;
        fixtures.emplace_back(entry.path().filename().string(), read_hex_fixture(entry.path()));
    }
    std::sort(fixtures.begin(), fixtures.end());
    return fixtures;
}

}  // namespace fuzz
