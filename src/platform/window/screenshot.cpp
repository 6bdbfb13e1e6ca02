/*
 * Saves a frame under the first free numbered PNG name and returns that name, or an empty one and
 * the reason.
 */
#include "platform/window/screenshot.h"

#include <filesystem>

#include "platform/common/numbered_name.h"

namespace pc {

bool save_screenshot(const Frame& frame, const PixelAspect& aspect, std::string& name, std::string& message) {
    message = numbered_name_range("png") + " all exist";
    name = make_numbered_file("png", [&](const std::string& candidate) {
        // Opened exclusively: a file that appeared meanwhile is not replaced either.
        if (write_png_file(candidate, frame, aspect, true)) return NameUse::MADE;
        std::error_code error;
        // A failed write alone does not tell a taken name, which moves on to the next number, from
        // a real failure.
        if (std::filesystem::exists(candidate, error)) return NameUse::TAKEN;
        message = "cannot write " + candidate;
        return NameUse::FAILED;
    });
    return !name.empty();
}

}  // namespace pc
