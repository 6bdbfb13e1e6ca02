// The cursor command: a cross marker moved over the picture on page 1, with
// readouts of the pixel under it.
#pragma once

#include <cstdint>

#include "image/image_store.h"
#include "image/shared_state.h"

namespace view {

// cursor_mode: what the cursor was started for; set to LEFT when the user leaves
// with Esc. Enter stores the position as
// x1, y1 of selection_box.
struct CursorItems {
    const image::ImageStore& store;
    const image::ViewRecord& view;
    const image::Dimensions& dimensions;
    image::SelectionBox& selection_box;
    const image::RowOffsets& row_offsets;
    const image::Lut& LUT;
    const ui::PaletteRecord& palette;
    image::CursorMode& cursor_mode;
};

void run_cursor(CursorItems& items);

}  // namespace view
