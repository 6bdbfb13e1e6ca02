// Image files made in code for whole-program runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace acceptance {

// An embedded-header image file: the 512-byte header (signature, line count,
// line length, filler count 0, header text), then pixel(line, pixel) for every
// line and pixel, both counted from 0.
std::vector<uint8_t> embedded_header_image(int lines, int pixels, const std::function<uint8_t(int, int)>& pixel,
                                           std::string_view header_text = {});

}  // namespace acceptance
