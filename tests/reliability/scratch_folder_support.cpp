#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "reliability/scratch_folder.h"
#include "support/image_file.h"

namespace reliability {

Bytes embedded_image(int lines, int pixels, char text_letter) {
    return test_support::image_file(
        {.lines = lines, .line_length = pixels, .text_fill = static_cast<uint8_t>(text_letter)},
        [](int l, int p) { return static_cast<uint8_t>((l + 1) * 16 + p + 1); });
}

}  // namespace reliability
