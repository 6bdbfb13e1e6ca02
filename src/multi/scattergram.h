// The scattergram: which value pairs of two images occur, in a 256 x 256 field
// of the graphics screen. The scattergram command draws it on page 0 for a box
// of the displayed image; ratioing draws it for the whole image on page 1.
#pragma once

#include <cstdint>
#include <span>

#include "formats/file_result.h"
#include "image/image_store.h"
#include "image/shared_state.h"
#include "multi/second_file.h"
#include "platform/dos.h"

namespace multi {

// Value (x, y) is the pixel at column 192 + x, pixel row 286 - y.
inline constexpr int PLOT_LEFT_COLUMN = 192;
inline constexpr int PLOT_BOTTOM_ROW = 286;

enum class AxisAssignment {
    FIRST_ACROSS,  // x the image in memory, y the second file
    FIRST_UP,      // y the image in memory, x the second file (ratioing)
};

// The plot reads the session's view and dimensions and the display's rows; first
// and second are the lines it reads the two images through.
struct ScattergramItems {
    const image::ImageStore& store;
    const SecondFile& second_file;
    const image::ImageSession& image;
    const image::DisplaySettings& display;
    image::LineBuffer& first;
    image::LineBuffer& second;
};

// Clears and draws page (0 or 1) and plots the region, a box in screen positions
// (x a pixel column, y a row index) over the image as the display shows it.
// INPUT_OPEN_FAILED: the second file could not be opened; the frame is drawn,
// no points. READ_FAILED: the device refused a read half way.
formats::FileResult draw_scattergram(pc::Dos& dos, const ScattergramItems& items, int page,
                                     const image::SelectionBox& region, AxisAssignment axes);

// Plots count points in colour 15: first[k] against second[offset + k].
void plot_scatter_points(AxisAssignment axes, int offset, int count, std::span<const uint8_t> first,
                         std::span<const uint8_t> second, int page, const image::RowOffsets& row_offsets);

}  // namespace multi
