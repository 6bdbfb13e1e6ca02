/*
 * Turns the short key notation of the tests into queued input and gives them image files and the
 * dialog's text line.
 */
#include "utils_test_support.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "support/image_file.h"

namespace utils_test {

Bytes embedded_image(int lines, int pixels, const Bytes& pixel_bytes, std::string_view text, uint8_t byte_8) {
    return test_support::image_file(
        {.lines = lines, .line_length = pixels, .filler = byte_8, .text = text, .text_fill = ' '}, pixel_bytes);
}

void press_keys(test_support::TestPc& pc, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        // The length is tested first, so a lone '"' is typed as itself. Keys must not be empty,
        // because front() needs a character.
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
