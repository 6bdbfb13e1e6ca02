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
void show_subimage(ZoomItems& items);
void show_zoomed_box(ZoomItems& items);

}  // namespace view
