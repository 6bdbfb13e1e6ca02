#include "multi_test_support.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "image/load_dialog.h"

namespace multi_test {

Bytes image_lines(int lines, int pixels, int line_length, const PixelRule& pixel) {
    Bytes bytes;
    for (int l = 0; l < lines; ++l) {
        for (int p = 0; p < line_length; ++p) bytes.push_back(p < pixels ? pixel(l, p) : uint8_t{0xEE});
    }
    return bytes;
}

Bytes embedded_file(int lines, int line_length, int filler, const Bytes& data, std::array<uint8_t, 4> signature) {
    Bytes bytes(512, 0);
    std::copy(signature.begin(), signature.end(), bytes.begin());
    bytes[4] = static_cast<uint8_t>(lines & 0xFF);
    bytes[5] = static_cast<uint8_t>((lines >> 8) & 0xFF);
    bytes[6] = static_cast<uint8_t>(line_length & 0xFF);
    bytes[7] = static_cast<uint8_t>((line_length >> 8) & 0xFF);
    bytes[8] = static_cast<uint8_t>(filler);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

Bytes separate_header(int first_value, int lines, int line_length, int filler) {
    std::array<char, 32> line{};
    std::snprintf(line.data(), line.size(), "%5d%5d%5d%5d\r\n", first_value, lines, line_length, filler);
    return Bytes(line.data(), line.data() + 22);
}

void Scene::put_image(int lines, int pixels, const PixelRule& pixel) {
    image::LineBuffer row{};
    for (int l = 0; l < lines; ++l) {
        for (int p = 0; p < pixels; ++p) row[static_cast<size_t>(p)] = pixel(l, p);
        image::store_line(store, row, l, pixels);
    }
    state.dimensions = {static_cast<int16_t>(lines), static_cast<int16_t>(pixels),
                        static_cast<int16_t>((pixels - 1) / 4 + 1)};
    image::set_view_after_load(state.view, state.dimensions, state.selection_box, state.histogram_key);
    selection = {1, static_cast<int16_t>(lines), 1, 1, static_cast<int16_t>(pixels), 1};
    state.image_loaded = true;
}

Bytes Scene::image() const {
    Bytes bytes;
    image::LineBuffer row{};
    for (int l = 0; l < state.dimensions.lines; ++l) {
        image::fetch_line(store, row, l, state.dimensions.pixels, 0, state.dimensions.pixels);
        bytes.insert(bytes.end(), row.begin(), row.begin() + state.dimensions.pixels);
    }
    return bytes;
}

multi::MultiImageItems Scene::items() {
    image::SharedState& s = state;
    return multi::MultiImageItems{.store = store,
                                  .view = s.view,
                                  .histogram_key = s.histogram_key,
                                  .dimensions = s.dimensions,
                                  .row_offsets = s.row_offsets,
                                  .LUT = s.LUT,
                                  .palette = s.palette,
                                  .bar_heights = s.bar_heights,
                                  .line_buffer = s.line_buffer,
                                  .image_masked = s.image_masked,
                                  .image_loaded = s.image_loaded,
                                  .selection_box = s.selection_box,
                                  .bank_lines = s.bank_lines,
                                  .image_displayed = s.image_displayed,
                                  .load_parity = s.load_parity,
                                  .exact_placement = s.exact_placement,
                                  .screen_parity = s.screen_parity,
                                  .histogram = s.histogram,
                                  .statistics_valid = s.statistics_valid,
                                  .has_file_header = s.has_file_header,
                                  .header_text = s.header_text,
                                  .load_selection = selection};
}

}  // namespace multi_test
