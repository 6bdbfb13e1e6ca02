// Helpers shared by the histogram and stretch tests: an image in the store with
// its shared state, and the command run on it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "contrast/histogram_command.h"
#include "image/image_store.h"
#include "image/load_dialog.h"
#include "image/shared_state.h"
#include "platform/machine.h"
#include "support/test_machine.h"

namespace contrast_test {

using PixelValue = std::function<uint8_t(int line, int pixel)>;

// Stores a lines x pixels image (0-based line and pixel for value) and sets
// dimensions and the view that loading gives it; the histogram is invalidated
// as a load does.
inline void load_image(image::ImageStore& store, image::SharedState& state, int lines, int pixels,
                       const PixelValue& value) {
    std::vector<uint8_t> row(static_cast<size_t>(pixels));
    for (int l = 0; l < lines; ++l) {
        for (int p = 0; p < pixels; ++p) row[static_cast<size_t>(p)] = value(l, p);
        image::store_line(store, row, l, pixels);
    }
    state.image.dimensions = {static_cast<int16_t>(lines), static_cast<int16_t>(pixels),
                              static_cast<int16_t>((pixels - 1) / 4 + 1)};
    // Placed where a load places it; the histogram is counted afresh.
    image::set_view_after_load(state.image.view, state.image.dimensions, state.selection.selection_box,
                               state.histogram_cache);
    state.display.exact_placement = pixels % 8 != 0;
    state.image.image_loaded = true;
}

// Runs the command in mode until it returns (RETURNED) or the keys run out (3).
// The command's items filled as the shell fills them, with the caller's record
// as the command's own; mode_variable is set to the mode, and after masking's
// range to the key that ended it, as the multi-image command reads it.
inline int run_command(image::ImageStore& store, image::SharedState& s, contrast::HistogramRecord& record,
                       contrast::HistogramMode mode, int16_t& mode_variable) {
    mode_variable = static_cast<int16_t>(mode);
    return test_support::run_until_end([&] {
        const int key = contrast::histogram_command({.store = store,
                                                     .image = s.image,
                                                     .display = s.display,
                                                     .cache = s.histogram_cache,
                                                     .record = record,
                                                     .mode = mode});
        if (mode == contrast::HistogramMode::MASK_RANGE) mode_variable = static_cast<int16_t>(key);
    });
}

inline int run_command(image::ImageStore& store, image::SharedState& s, contrast::HistogramRecord& record,
                       contrast::HistogramMode mode) {
    return run_command(store, s, record, mode, s.menu_choice);
}

using test_support::RETURNED;

// Pixel rows from 0 at the top, as the plots count them.
inline uint8_t pixel(int x, int row, int page = 0) {
    return pc::machine().video.pixel(page, x, row);
}

}  // namespace contrast_test
