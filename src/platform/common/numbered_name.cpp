/*
 * Counts through the numbered names and hands each free one to the caller's make, whose answer
 * ends the search or moves it on.
 */
#include "platform/common/numbered_name.h"

#include <array>
#include <cstdio>
#include <filesystem>

namespace pc {

namespace {

constexpr int FIRST_NUMBER = 1;
constexpr int LAST_NUMBER = 9999;

std::string numbered_name(int number, std::string_view extension) {
    // The longest stem, "sparn-9999.", is 11 characters and a NUL, so it fits.
    std::array<char, 16> stem{};
    std::snprintf(stem.data(), stem.size(), "sparn-%04d.", number);
    return std::string(stem.data()) + std::string(extension);
}

}  // namespace

std::string make_numbered_file(std::string_view extension, const std::function<NameUse(const std::string&)>& make) {
    for (int number = FIRST_NUMBER; number <= LAST_NUMBER; ++number) {
        const std::string candidate = numbered_name(number, extension);
        std::error_code error;
        // A missing file leaves error clear. A name that cannot be checked is passed over like a
        // taken one, so make sees only names found free.
        if (std::filesystem::exists(candidate, error) || error) continue;
        switch (make(candidate)) {
            case NameUse::MADE:
                return candidate;
            case NameUse::TAKEN:
                continue;
            case NameUse::FAILED:
                return {};
        }
    }
    return {};
}

std::string numbered_name_range(std::string_view extension) {
    return numbered_name(FIRST_NUMBER, extension) + " ... " + numbered_name(LAST_NUMBER, extension);
}

}  // namespace pc
