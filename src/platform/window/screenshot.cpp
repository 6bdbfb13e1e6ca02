/*
 * Saves a frame as a PNG by probing numbered names in order, leaving the exclusive open to settle
 * whether a name is still free.
 */
#include "platform/window/screenshot.h"

#include <cstdio>
#include <filesystem>

namespace pc {

bool save_screenshot(const Frame& frame, const PixelAspect& aspect, std::string& name, std::string& message) {
    constexpr int LAST_NUMBER = 9999;
    for (int number = 1; number <= LAST_NUMBER; ++number) {
        char candidate[32];
        std::snprintf(candidate, sizeof candidate, "sparn-%04d.png", number);
        std::error_code error;
        if (std::filesystem::exists(candidate, error) || error) continue;
        // Opened exclusively: a file that appeared meanwhile is not replaced either.
        if (write_png_file(candidate, frame, aspect, true)) {
            name = candidate;
            return true;
        }
        // If the file exists now, the name may have been taken since the check, so the next number
        // is tried. If not, writing itself failed and further numbers are not tried.
        if (!std::filesystem::exists(candidate, error)) {
            message = std::string("cannot write ") + candidate;
            return false;
        }
    }
    message = "sparn-0001.png ... sparn-9999.png all exist";
    return false;
}

}  // namespace pc
