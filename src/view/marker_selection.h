// The two-marker selection tool: a line for a transect or a box for the
// subimage, the zoom and the multi-image regions, picked on page 1.
#pragma once

#include <cstdint>

#include "image/image_store.h"
#include "image/shared_state.h"

namespace view {

using image::SelectionMode;

// mode is the tool's mode. selection_box receives the final marker positions
// unless the user leaves with Esc. The session's view is changed only for the
// tool's own use and restored. The store and LUT serve the transect, which
// samples the image under its line.
struct SelectionItems {
    const image::ImageStore& store;
    image::ImageSession& image;
    const image::DisplaySettings& display;
    image::SelectionBox& selection_box;
    SelectionMode mode = SelectionMode::SELECT_TRANSECT;
};

// True only when a box was accepted.
[[nodiscard]] bool select_with_markers(const SelectionItems& items);

}  // namespace view
