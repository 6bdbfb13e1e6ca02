// The two-marker selection tool: a line for a transect or a box for the
// subimage, the zoom and the multi-image regions, picked on page 1.
#pragma once

#include <cstdint>

#include "image/image_store.h"
#include "image/shared_state.h"

namespace view {

using image::SelectionMode;

// zoom_kind is the tool's mode. zoom_selected is set only when a box was
// accepted; selection_box receives the final marker positions unless the user
// leaves with Esc. view is changed only for the tool's own use and restored.
// The store and LUT serve the transect, which samples the image under its line.
struct SelectionItems {
    const image::ImageStore& store;
    image::ViewRecord& view;
    const image::RowOffsets& row_offsets;
    image::SelectionBox& selection_box;
    bool& zoom_selected;
    const SelectionMode& zoom_kind;
    const ui::PaletteRecord& palette;
    const image::Dimensions& dimensions;
    const image::Lut& LUT;
};

void select_with_markers(SelectionItems& items);

}  // namespace view
