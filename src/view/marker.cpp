// Placing, removing and moving a marker.
#include "view/marker.h"

#include "ui/screen.h"

namespace view {

namespace {

int first_offset(MarkerShape shape) {
    return shape == MarkerShape::CROSS ? -MARKER_ARM_REACH : 0;
}

// For a mirrored marker the offsets run left and up, so the saved colours stay indexed by offset
// and not by screen side. Shape and direction must not change between placing and removing.
int sign(MarkerDirection direction) {
    return direction == MarkerDirection::FORWARD ? 1 : -1;
}

size_t slot(int offset) {
    // Offset -5 goes to slot 0, 0 to slot 5 and 5 to slot 10; a corner uses slots 5 to 10 only.
    return static_cast<size_t>(offset + MARKER_ARM_REACH);
}

constexpr int PAGE_WIDTH_PX = 640;
constexpr int PAGE_ROWS = 350;

// The arms may reach 5 pixels past the window; a marker left near the page's
// edge loses the arm pixels that would fall off it.
bool on_page(int x, int y) {
    // Also guards the row_offsets index, which is a row counted from 1.
    return x >= 0 && x < PAGE_WIDTH_PX && y >= 1 && y <= PAGE_ROWS;
}

void mark(const Marker& marker, int x, int y, const image::RowOffsets& row_offsets, int16_t& saved) {
    uint8_t old_colour = 0;
    if (on_page(x, y)) {
        ui::mark_pixel(marker.page, x, row_offsets[static_cast<size_t>(y)], MARKER_COLOUR, old_colour);
    }
    // An arm pixel off the page saves 0, which is never written back because restore skips the
    // same pixels.
    saved = old_colour;
}

void restore(const Marker& marker, int x, int y, const image::RowOffsets& row_offsets, int16_t saved) {
    if (on_page(x, y)) ui::set_pixel(marker.page, x, row_offsets[static_cast<size_t>(y)], static_cast<uint8_t>(saved));
}

}  // namespace

// Overwrites the saved colours, so a marker already on screen has to be removed first or the
// picture under it is lost.
void place_marker(Marker& marker, const image::RowOffsets& row_offsets) {
    const int x = marker.position.x;
    const int y = marker.position.y;
    const int s = sign(marker.direction);
    for (int i = first_offset(marker.shape); i <= MARKER_ARM_REACH; ++i) {
        mark(marker, x + s * i, y, row_offsets, marker.horizontal[slot(i)]);
    }
    for (int i = first_offset(marker.shape); i <= MARKER_ARM_REACH; ++i) {
        mark(marker, x, y + s * i, row_offsets, marker.vertical[slot(i)]);
    }
    // The centre was marked twice; what lay under it is what the horizontal arm found.
    marker.vertical[slot(0)] = marker.horizontal[slot(0)];
    marker.drawn = marker.position;
}

// Works from drawn, not position, because callers change position before the old marker is taken
// away.
void remove_marker(const Marker& marker, const image::RowOffsets& row_offsets) {
    const int x = marker.drawn.x;
    const int y = marker.drawn.y;
    const int s = sign(marker.direction);
    for (int i = first_offset(marker.shape); i <= MARKER_ARM_REACH; ++i) {
        restore(marker, x + s * i, y, row_offsets, marker.horizontal[slot(i)]);
    }
    for (int i = first_offset(marker.shape); i <= MARKER_ARM_REACH; ++i) {
        restore(marker, x, y + s * i, row_offsets, marker.vertical[slot(i)]);
    }
    restore(marker, x, y, row_offsets, marker.horizontal[slot(0)]);
}

bool move_marker(Marker& marker, const image::ViewRecord& view, const image::RowOffsets& row_offsets) {
    if (!check_marker_position(view, marker.position, marker.drawn)) {
        ui::bell();
        return false;
    }
    // Removal comes first: a cross moved by one column shares 10 of its 11 horizontal pixels with
    // the old one, and would otherwise save its own colour as the picture's.
    remove_marker(marker, row_offsets);
    place_marker(marker, row_offsets);
    return true;
}

bool check_marker_position(const image::ViewRecord& view, ScreenPoint& position, const ScreenPoint& drawn) {
    const int n = view.last_pixel - view.first_pixel + 1;
    const int m = view.last_line - view.first_line + 1;
    // With window_column 191 and 256 pixels, x may run from 191 to 446; with window_row 31 and 256
    // lines, y from 32 to 287.
    if (position.x < view.window_column || position.x > view.window_column + n - 1) {
        // Only the first coordinate found outside is set back, which is enough as long as callers
        // step along one axis at a time.
        position.x = drawn.x;
        return false;
    }
    if (position.y < view.window_row + 1 || position.y > view.window_row + m) {
        position.y = drawn.y;
        return false;
    }
    return true;
}

}  // namespace view
