/*
 * Passes the line count, line length and header text to the shared image writer and returns its
 * bytes.
 */
#include "image_files.h"
#include "support/image_file.h"

namespace acceptance {

std::vector<uint8_t> embedded_header_image(int lines, int pixels, const std::function<uint8_t(int, int)>& pixel,
                                           std::string_view header_text) {
    return test_support::image_file({.lines = lines, .line_length = pixels, .text = header_text}, pixel);
}

}  // namespace acceptance
