/*
 * Builds the files and the in-memory image that the multi-image tests start from, so that a test
 * gives just sizes and a rule for its pixels. Raw lines are made first and then either get a
 * header in front or go beside a header file of their own. A scene can be filled as a load would
 * leave it and read back line by line without filler, so the result compares byte for byte with
 * lines made from the same rule.
 */
#include "multi_test_support.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "image/load_dialog.h"
#include "support/image_file.h"

namespace multi_test {

Bytes image_lines(int lines, int pixels, int line_length, const PixelRule& pixel) {
    Bytes bytes;
    for (int l = 0; l < lines; ++l) {
        for (int p = 0; p < line_length; ++p) bytes.push_back(p < pixels ? pixel(l, p) : uint8_t{0xEE});
    }
    return bytes;
}

Bytes embedded_file(int lines, int line_length, int filler, const Bytes& data, std::array<uint8_t, 4> signature) {
    return test_support::image_file({.lines = lines,
                                     .line_length = line_length,
                                     .filler = filler,
                                     .text = {},
                                     .text_fill = 0,
                                     .signature = signature},
                                    data);
}

Bytes separate_header(int first_value, int lines, int line_length, int filler) {
    std::array<char, 32> line{};
    // Four fields of five characters and the CR LF make the 22 bytes returned, without the
    // terminating zero. This holds for values of up to five digits.
    std::snprintf(line.data(), line.size(), "%5d%5d%5d%5d\r\n", first_value, lines, line_length, filler);
    return Bytes(line.data(), line.data() + 22);
}

void Scene::put_image(int lines, int pixels, const PixelRule& pixel) {
    image::LineBuffer row{};
    for (int l = 0; l < lines; ++l) {
        for (int p = 0; p < pixels; ++p) row[static_cast<size_t>(p)] = pixel(l, p);
        image::store_line(store, row, l, pixels);
    }
    // The third value is a quarter of the pixels rounded up: 6 gives 2 and 24 gives 6.
    state.image.dimensions = {static_cast<int16_t>(lines), static_cast<int16_t>(pixels),
                              static_cast<int16_t>((pixels - 1) / 4 + 1)};
    // The dimensions must be set first, as they are passed in here.
    image::set_view_after_load(state.image.view, state.image.dimensions, state.selection.selection_box,
                               state.histogram_cache);
    // Lines and pixels count from 1 and both ends are included, unlike the 0-based indices of the
    // rule.
    selection = {1, static_cast<int16_t>(lines), 1, 1, static_cast<int16_t>(pixels), 1};
    state.image.image_loaded = true;
}

Bytes Scene::image() const {
    Bytes bytes;
    image::LineBuffer row{};
    for (int l = 0; l < state.image.dimensions.lines; ++l) {
        image::fetch_line(store, row, l, state.image.dimensions.pixels, 0, state.image.dimensions.pixels);
        bytes.insert(bytes.end(), row.begin(), row.begin() + state.image.dimensions.pixels);
    }
    return bytes;
}

multi::MultiImageItems Scene::items() {
    return multi::MultiImageItems{.store = store,
                                  .image = state.image,
                                  .display = state.display,
                                  .histogram_cache = state.histogram_cache,
                                  .selection = state.selection,
                                  .histogram_record = histogram_record,
                                  .record = record};
}

}  // namespace multi_test
