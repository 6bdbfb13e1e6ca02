// The scene the image benchmarks work on: a full store of 256 lines of 512
// pixels, every value present, and the view loading gives it.
#pragma once

#include <array>
#include <cstdint>

#include "image/image_store.h"
#include "image/shared_state.h"

namespace bench_support {

inline void fill_full_view(image::ImageStore& store, image::SharedState& s) {
    std::array<uint8_t, 512> row{};
    for (int l = 0; l < 256; ++l) {
        for (size_t p = 0; p < row.size(); ++p) row[p] = static_cast<uint8_t>((l * 7 + static_cast<int>(p) * 3) % 256);
        image::store_line(store, row, l, 512);
    }
    s.image.dimensions = {256, 512, 128};
    s.image.view = {1, 256, 1, 512, 64, 32, 64, 32};
}

}  // namespace bench_support
