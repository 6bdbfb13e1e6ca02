// The screen marker shared by the cursor, the selection tool and the zoom cursor:
// a cross or a corner drawn in colour 14 with the contrast rule, the colours
// under it kept so that removing it leaves every pixel as it was.
#pragma once

#include <array>
#include <cstdint>

#include "image/shared_state.h"

namespace view {

// Screen position: column from 0, row from 1.
struct ScreenPoint {
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

enum class MarkerShape : int16_t {
    CROSS = 0,   // arms from offset -5 to +5
    CORNER = 1,  // arms from offset 0 to +5
};

enum class MarkerDirection : int16_t {
    FORWARD = 0,   // arms at (x + i, y) and (x, y + i)
    MIRRORED = 1,  // arms at (x - i, y) and (x, y - i)
};

inline constexpr int MARKER_ARM_REACH = 5;
inline constexpr int MARKER_ARM_PIXELS = 2 * MARKER_ARM_REACH + 1;
inline constexpr uint8_t MARKER_COLOUR = 14;

struct Marker {
    ScreenPoint position;
    ScreenPoint drawn;
    MarkerShape shape = MarkerShape::CROSS;
    MarkerDirection direction = MarkerDirection::FORWARD;
    // The colours under the arms, indexed by offset + 5.
    std::array<int16_t, MARKER_ARM_PIXELS> horizontal{};
    std::array<int16_t, MARKER_ARM_PIXELS> vertical{};
    int16_t page = 1;
};

void place_marker(Marker& marker, const image::RowOffsets& row_offsets);
void remove_marker(const Marker& marker, const image::RowOffsets& row_offsets);
// After one step of position along one axis: a refused position rings the bell
// and keeps the marker where it was drawn; otherwise it is drawn at the new one.
// Returns whether the move was taken.
bool move_marker(Marker& marker, const image::ViewRecord& view, const image::RowOffsets& row_offsets);
// The window is the displayed part of view. A coordinate outside it is set back
// to the drawn one and the position refused; x is tested before y.
bool check_marker_position(const image::ViewRecord& view, ScreenPoint& position, const ScreenPoint& drawn);

}  // namespace view
