// The largest magnifications at which a box still fits the zoom screen: 76 bytes
// (608 pixels) across and 300 rows down.
#pragma once

namespace view {

// Whole bytes a box of width_px covers when it starts on a byte.
constexpr int box_bytes(int width_px) {
    return (width_px - 1) / 8 + 1;
}

constexpr int x_zoom_limit(int width_px) {
    return 76 / box_bytes(width_px);
}

constexpr int y_zoom_limit(int height_px) {
    return 300 / height_px;
}

}  // namespace view
