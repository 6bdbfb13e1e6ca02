// The four readout boxes of the cursors: X, Y, the pixel value f(X,Y) and its
// colour index, on text rows 22-24 of a graphics page.
#pragma once

#include <string_view>

#include "image/image_store.h"
#include "image/shared_state.h"

namespace view {

inline constexpr int STATUS_ROW = 23;
inline constexpr uint8_t PANEL_FRAME_ATTR = 2;
inline constexpr uint8_t PANEL_TEXT_ATTR = 7;

void draw_readout_panel(int page);
// X and Y as the 1-based pixel and line, the value and its colour LUT[value].
void write_readouts(int page, int x, int y, int value, const image::Lut& LUT);

// A pop-up frame over text rows 22-24 from left to right column, attribute 2.
void draw_panel_frame(int page, int left, int right);
// Text and three-digit numbers in the panel's colour on text row 23.
void write_panel_text(int page, std::string_view text, int column);
void write_panel_number(int page, int value, int column);

// The value of 0-based line and pixel of the store; 0 for a place outside the
// image, so that a position off the picture never reads outside the store.
int pixel_value(const image::ImageStore& store, const image::Dimensions& dimensions, int line, int pixel);

}  // namespace view
