// The subimage and zoom commands on the box chosen with the selection tool.
#pragma once

#include <cstdint>

#include "image/image_store.h"
#include "image/shared_state.h"

namespace view {

inline constexpr int16_t DRAW_SUBIMAGE = 0;
inline constexpr int16_t DRAW_ZOOM = 1;

struct ZoomItems {
    const image::ImageStore& store;
    image::ViewRecord& view;
    image::LineBuffer& line_buffer;
    const int16_t& bank_lines;
    const image::Dimensions& dimensions;
    image::SelectionBox& selection_box;
    const image::Lut& LUT;
    const image::RowOffsets& row_offsets;
    bool& exact_placement;
    const ui::PaletteRecord& palette;
};

// drawing_mode: DRAW_SUBIMAGE makes the box the view for the rest of the run
// (view, selection_box and exact_placement change); DRAW_ZOOM shows it enlarged
// on page 0 and changes none of them.
void zoom_command(ZoomItems& items, const int16_t& drawing_mode);

}  // namespace view
