// Which lines and pixels of a file an image load takes: 1-based, inclusive; a
// sample of s takes every s-th one from the first.
#pragma once

#include <cstdint>

namespace image {

struct LoadSelection {
    int16_t first_line = 0;
    int16_t last_line = 0;
    int16_t line_sample = 1;
    int16_t first_pixel = 0;
    int16_t last_pixel = 0;
    int16_t pixel_sample = 1;
};

}  // namespace image
