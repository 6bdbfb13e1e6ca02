// The subimage and zoom commands on the box chosen with the selection tool.
#pragma once

#include <cstdint>

#include "image/image_store.h"
#include "image/shared_state.h"

namespace view {

// The drawing modes, with the codes the two main-menu items give them.
enum class DrawingMode : int16_t { DRAW_SUBIMAGE = 0, DRAW_ZOOM = 1 };
inline constexpr DrawingMode DRAW_SUBIMAGE = DrawingMode::DRAW_SUBIMAGE;
inline constexpr DrawingMode DRAW_ZOOM = DrawingMode::DRAW_ZOOM;

// The session (its view and line buffer), the display (its LUT, rows and
// placement) and the box the selection tool accepted.
struct ZoomItems {
    const image::ImageStore& store;
    image::ImageSession& image;
    image::DisplaySettings& display;
    image::SelectionBox& selection_box;
};

// DRAW_SUBIMAGE makes the box the view for the rest of the run (view,
// selection_box and exact_placement change); DRAW_ZOOM shows it enlarged on
// page 0 and changes none of them.
void zoom_command(const ZoomItems& items, DrawingMode drawing_mode);

// Where the enlarged box stands on page 0: magnifications X (1, 2, 4, 8) and Y,
// start byte column z and start row r0.
struct ZoomPlacement {
    int16_t x_zoom = 1;
    int16_t y_zoom = 1;
    int16_t byte_column = 0;
    int16_t start_row = 0;
};

// The choice of the magnifications on page 1: Enter gives true and the choice.
bool choose_magnification(const image::SelectionBox& box, const ui::PaletteRecord& palette, ZoomPlacement& placement);

// The cross on the enlarged picture, confined to the box; its readouts are the
// box's own pixels.
void run_zoom_cursor(const ZoomItems& items, const ZoomPlacement& placement);

// The two kinds of zoom_command.
void show_subimage(const ZoomItems& items);
void show_zoomed_box(const ZoomItems& items);

}  // namespace view
