// "Smooth." and "Gradients.": the image in the store filtered in place, line by
// line, each line drawn over the unfiltered picture as soon as it is done.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "image/image_store.h"
#include "image/shared_state.h"

namespace filters {

// Called with each line (1-based) and its pixels first ... last as soon as it is in the store.
using LineDone = std::function<void(int line, std::span<const uint8_t> pixels)>;

// The passes over the viewed part of the store, without any drawing. A view of
// fewer than 3 lines or pixels (smoothing), or 2 (gradient), is left as it is.
void smooth_pass(image::ImageStore& store, const image::ViewRecord& view, const image::Dimensions& dimensions,
                 const LineDone& line_done);
void gradient_pass(image::ImageStore& store, const image::ViewRecord& view, const image::Dimensions& dimensions,
                   const LineDone& line_done);

// What the two commands read and change: the store, the session's view and the
// display (its LUT and rows; the placement becomes pixel-exact).
struct MemoryFilterItems {
    image::ImageStore& store;
    const image::ImageSession& image;
    image::DisplaySettings& display;
};

// Draws the image on page 1, filters it while the user watches, shows the LUT
// bar and waits for a key; afterwards the image is placed pixel by pixel.
void smooth_image(const MemoryFilterItems& items);
void gradient_image(const MemoryFilterItems& items);

}  // namespace filters
