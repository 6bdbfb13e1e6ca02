/*
 * Fills an image store line by line from a value function and sets the shared state as though that
 * image were loaded and displayed, centred on the screen. items() then ties the store and this
 * state together for the command under test.
 */
#include "colour_test_support.h"

#include <unistd.h>

#include <fstream>

namespace colour_test {

DisplayedImage::DisplayedImage(int lines, int pixels, uint8_t (*value)(int, int)) {
    std::vector<uint8_t> line(static_cast<size_t>(pixels));
    for (int l = 0; l < lines; ++l) {
        for (int p = 0; p < pixels; ++p) line[static_cast<size_t>(p)] = value(l, p);
        image::store_line(store, line, l, pixels);
    }
    // The third number is pixels / 4 rounded up: 100 pixels give 25, 101 give 26.
    state.image.dimensions = {static_cast<int16_t>(lines), static_cast<int16_t>(pixels),
                              static_cast<int16_t>((pixels - 1) / 4 + 1)};
    // Centred on the 640 x 350 screen as the loader places a whole image.
    const auto xo = static_cast<int16_t>((640 - pixels) / 2);
    const auto yo = static_cast<int16_t>((350 - lines) / 2);
    state.image.view = {1, static_cast<int16_t>(lines), 1, static_cast<int16_t>(pixels), xo, yo, xo, yo};
    state.image.image_displayed = true;
    state.image.image_loaded = true;
    // Entry 255 becomes 63 x 0x010101 = 0x3F3F3F.
    for (size_t k = 0; k < state.display.vga_palette.size(); ++k)
        state.display.vga_palette[k] = static_cast<uint32_t>(k / 4) * 0x010101u;
}

colour::Vga256Items DisplayedImage::items() {
    image::SharedState& s = state;
    return colour::Vga256Items{
        .store = store, .image = s.image, .display = s.display, .selection_box = s.selection.selection_box};
}

}  // namespace colour_test
