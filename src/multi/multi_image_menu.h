// The multi-image menu: operations that combine the image in memory with a
// second image file.
#pragma once

#include <array>
#include <cstdint>

#include "image/image_store.h"
#include "image/load_selection.h"
#include "image/shared_state.h"
#include "platform/dos.h"

namespace multi {

struct MultiImageItems {
    image::ImageStore& store;
    image::ViewRecord& view;
    image::HistogramKey& histogram_key;
    image::Dimensions& dimensions;
    const image::RowOffsets& row_offsets;
    image::Lut& LUT;
    ui::PaletteRecord& palette;
    std::array<int16_t, 256>& bar_heights;
    image::LineBuffer& line_buffer;
    bool& image_masked;
    bool& image_loaded;
    image::SelectionBox& selection_box;
    const int16_t& bank_lines;
    bool& image_displayed;
    bool& load_parity;
    bool& exact_placement;
    bool& screen_parity;
    std::array<uint32_t, 256>& histogram;
    bool& statistics_valid;
    bool& has_file_header;
    // Items the first image's load also changes.
    image::HeaderText& header_text;
    image::LoadSelection& load_selection;
};

void multi_image_command(MultiImageItems& items, pc::Dos& dos);

}  // namespace multi
