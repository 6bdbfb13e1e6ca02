// The cursor command: a cross marker moved over the picture on page 1, with
// readouts of the pixel under it.
#pragma once

#include <cstdint>

#include "image/image_store.h"
#include "image/shared_state.h"

namespace view {

// The cursor reads the session's view and the display's LUT and rows; Enter
// stores the position as x1, y1 of selection_box. mode is what the cursor was
// started for.
struct CursorItems {
    const image::ImageStore& store;
    const image::ImageSession& image;
    const image::DisplaySettings& display;
    image::SelectionBox& selection_box;
    image::CursorMode mode = image::CursorMode::FROM_MENU;
};

// Returns LEFT when the user left with Esc, else the mode it was started in.
[[nodiscard]] image::CursorMode run_cursor(const CursorItems& items);

}  // namespace view
