// The two-marker selection tool: a line for a transect or a box for the
// subimage, the zoom and the multi-image regions, picked on page 1.
#pragma once

#include <cstdint>

#include "image/image_store.h"
#include "image/shared_state.h"

namespace view {

enum class SelectionMode : int16_t {
    SELECT_TRANSECT = 1,
    SELECT_SUBIMAGE = 2,
    SELECT_ZOOM = 3,
    SELECT_PLOT_BOX = 4,
    SELECT_IMAGE_BOX = 5,
};

// zoom_kind holds a SelectionMode code. zoom_selected is set only when a box was
// accepted; selection_box receives the final marker positions unless the user
// leaves with Esc. view is changed only for the tool's own use and restored.
// The store and LUT serve the transect, which samples the image under its line.
struct SelectionItems {
    const image::ImageStore& store;
    image::ViewRecord& view;
    const image::RowOffsets& row_offsets;
    image::SelectionBox& selection_box;
    bool& zoom_selected;
    const int16_t& zoom_kind;
    const ui::PaletteRecord& palette;
    const image::Dimensions& dimensions;
    const image::Lut& LUT;
};

void select_with_markers(SelectionItems& items);

}  // namespace view
