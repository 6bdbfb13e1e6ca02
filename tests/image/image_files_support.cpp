/*
 * Builds the image files the image tests read, and runs the loader for them. Pixel values are
 * computed from line and pixel number, so a test can work out what any loaded byte must be without
 * keeping a copy of the file. The same pattern fills files with an embedded header and bare data
 * files.
 */
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "image/image_test_files.h"
#include "shell/menu_items.h"
#include "support/image_file.h"

namespace image_test {

uint8_t pattern(int line, int pixel) {
    return static_cast<uint8_t>((line * 37 + pixel * 3) % 251);
}

Bytes pattern_lines(int lines, int line_length) {
    Bytes bytes;
    for (int line = 1; line <= lines; ++line) {
        for (int pixel = 1; pixel <= line_length; ++pixel) bytes.push_back(pattern(line, pixel));
    }
    return bytes;
}

// Negative counts go into the header as they are, with no pixel data behind them, so a test can
// make a header with impossible sizes.
Bytes embedded_image(int lines, int line_length, int filler, std::string_view text) {
    return test_support::image_file({.lines = lines, .line_length = line_length, .filler = filler, .text = text},
                                    pattern_lines(std::max(lines, 0), std::max(line_length, 0)));
}

Bytes separate_header(int first_value, int lines, int line_length, int filler, std::string_view text) {
    std::array<char, 32> line{};
    std::snprintf(line.data(), line.size(), "%5d%5d%5d%5d", first_value, lines, line_length, filler);
    // Four fields of five characters make the 20 bytes; the terminating null is left out. A number
    // wider than five characters would push the later fields along and cut the last one off here.
    Bytes bytes(line.data(), line.data() + 20);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

int Loader::load(const image::LoadRequest& request) {
    image::SharedState& s = state;
    return test_support::run_until_end([&] {
        image::LoadItems items{.store = store,
                               .image = s.image,
                               .display = s.display,
                               .histogram_cache = s.histogram_cache,
                               .selection = s.selection};
        // The menu's own redrawing of what the form covered, as the main menu hands it in.
        image::LoadRequest with_menu = request;
        // The request is const, so the default goes into a copy, and a callback set by the test is
        // kept.
        if (with_menu.restore_covered == nullptr) with_menu.restore_covered = shell::restore_menu_rows;
        image::load_file(pc::machine().dos, with_menu, items, answer, status);
    });
}

// Row and column count from 0. A column past the end of the row's text makes substr throw; a
// length past it is cut short.
std::string cells(const test_support::TestPc& pc, int row, int column, int length) {
    return pc.row_text(row, 0).substr(static_cast<size_t>(column), static_cast<size_t>(length));
}

}  // namespace image_test
