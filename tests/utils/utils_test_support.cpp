/*
 * Builds image files byte by byte, turns lists of key names into keyboard input and reads the
 * dialog line back from the screen.
 */
#include "utils_test_support.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace utils_test {

// Counts go low byte first, so 300 is stored as 0x2C, 1. The text may have at most 503 characters,
// and the pixels are appended without a check against the counts.
Bytes embedded_image(int lines, int pixels, const Bytes& pixel_bytes, std::string_view text, uint8_t byte_8) {
    Bytes file(512, ' ');
    const uint8_t head[] = {0x19,
                            0xF2,
                            0x18,
                            0xFB,
                            static_cast<uint8_t>(lines),
                            static_cast<uint8_t>(lines >> 8),
                            static_cast<uint8_t>(pixels),
                            static_cast<uint8_t>(pixels >> 8),
                            byte_8};
    std::copy(std::begin(head), std::end(head), file.begin());
    std::copy(text.begin(), text.end(), file.begin() + 9);
    file.insert(file.end(), pixel_bytes.begin(), pixel_bytes.end());
    return file;
}

void press_keys(test_support::TestPc& pc, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        // A lone '"' is typed as itself. An empty name is not allowed, since front() needs a
        // character.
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
