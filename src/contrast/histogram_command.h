// The histogram command and its five modes.
#pragma once

#include <cstdint>

#include "contrast/histogram_state.h"
#include "image/image_store.h"
#include "image/shared_state.h"

namespace contrast {

enum class HistogramMode : int16_t {
    HISTOGRAM_VIEW = 5,
    LINEAR_STRETCH = 17,
    EQUALISATION = 18,
    MANUAL_STRETCH = 19,
    MASK_RANGE = -1,
};

// The items the histogram command reads and changes. mode holds a
// HistogramMode code; in MASK_RANGE it holds the key that ended the screen
// afterwards (13 or 27). record is the command's own, kept from one call to the
// next by the program.
struct HistogramItems {
    const image::ImageStore& store;
    const image::ViewRecord& view;
    const image::RowOffsets& row_offsets;
    const bool& exact_placement;
    image::LineBuffer& line_buffer;
    const image::Dimensions& dimensions;
    const int16_t& bank_lines;
    std::array<int16_t, 256>& bar_heights;
    const bool& image_masked;
    image::HistogramKey& histogram_key;
    image::Lut& LUT;
    const ui::PaletteRecord& palette;
    int16_t& mode;
    int16_t& left_limit;
    int16_t& right_limit;
    std::array<uint32_t, 256>& histogram;
    bool& statistics_valid;
    HistogramRecord& record;
};

void histogram_command(HistogramItems& items);

}  // namespace contrast
