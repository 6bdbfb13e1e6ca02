// The bar plot of the histogram on graphics page 0. Pixel rows count from 0 at
// the top, so row r is addressed through row_offsets[r + 1].
#pragma once

#include <array>
#include <cstdint>

#include "contrast/histogram_count.h"
#include "image/shared_state.h"

namespace contrast {

inline constexpr int AXIS_ROW = 299;
inline constexpr int AXIS_LEFT_COLUMN = 64;

// Base colour (the pixel on the axis row) and bar colour.
using BarColours = std::array<uint8_t, 2>;
using PlotColouring = std::array<BarColours, VALUES>;

inline constexpr BarColours PLAIN_BAR{2, 7};
inline constexpr BarColours CURSOR_BAR{10, 10};
inline constexpr BarColours LEFT_LIMIT_BAR{9, 9};
inline constexpr BarColours RIGHT_LIMIT_BAR{12, 12};
inline constexpr BarColours WHITE_BAR{15, 15};

// Screen column of value v's bar.
constexpr int bar_column(int value) {
    return 2 * value + 65;
}

// A line at column x from the axis row up height + 1 pixels.
void draw_bar_at(int x, int height, const BarColours& colours, const image::RowOffsets& row_offsets);
void draw_bar(int value, const BarHeights& bar_heights, const BarColours& colours,
              const image::RowOffsets& row_offsets);

void draw_plot_axes(const image::RowOffsets& row_offsets);

// Every value in its plain colours.
void plain_colouring(PlotColouring& colouring);
// Values of indices 1 ... left coloured as the left limit, right ... 256 as
// the right limit, the others plain.
void limit_colouring(int left, int right, PlotColouring& colouring);

// Clears page 0, then axes and bars.
void draw_histogram_plot(const PlotColouring& colouring, const BarHeights& bar_heights,
                         const image::RowOffsets& row_offsets);

// The plot of a limit screen redrawn after help: write mode 2, then the bars of
// both limits' ranges in their colours.
void draw_limit_plot(int left, int right, const BarHeights& bar_heights, const image::RowOffsets& row_offsets);

// The first drawing of a screen: the text palette, the graphics mode without
// clearing page 1, then the plain plot.
void open_plot_screen(const BarHeights& bar_heights, const image::RowOffsets& row_offsets);

}  // namespace contrast
