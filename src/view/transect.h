// The transect: the line between the two markers, its profile of pixel values
// and the graph of up to seven profiles on page 0.
#pragma once

#include <array>
#include <cstdint>

#include "image/image_store.h"
#include "image/shared_state.h"
#include "view/marker.h"
#include "view/selection_outcome.h"

namespace view {

// Two points on the screen are at most 639 steps apart.
inline constexpr int MAX_TRANSECT_POINTS = 640;

// Points, saved colours and profile are 0-based here: point i of the line is points[i - 1].
struct Transect {
    ScreenPoint p1;
    ScreenPoint p2;
    int16_t n = 0;
    std::array<ScreenPoint, MAX_TRANSECT_POINTS> points{};
    std::array<uint8_t, MAX_TRANSECT_POINTS> saved{};
    std::array<uint8_t, MAX_TRANSECT_POINTS> profile{};
};

// The transect reads the session's view and dimensions and the display's rows and palette.
struct TransectItems {
    const image::ImageStore& store;
    const image::ImageSession& image;
    const image::DisplaySettings& display;
};

// n points from p1 towards p2 (p2 itself is not one): float steps of (p2 - p1) / n,
// each sum kept in single precision and rounded with halves away from zero.
void transect_points(Transect& transect);

// The Space action of the transect mode. count: the profiles plotted so far in
// this command (folded back to 1 after 7 by the plot).
SelectionOutcome transect_step(const TransectItems& items, ScreenPoint p1, ScreenPoint p2, int n, int16_t& count);

void draw_transect_line(const TransectItems& items, Transect& transect);
// Reads the profile under the points and takes the line away again.
void sample_transect(const TransectItems& items, Transect& transect);
// Returns true when the graph was left with Esc.
bool plot_transect(const TransectItems& items, const Transect& transect, int16_t& count);

}  // namespace view
