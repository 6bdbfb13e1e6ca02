/*
 * Draws the histogram as bars standing on an axis row, on page 0. A screen first opens through the
 * graphics mode switch, while the limit redraw keeps the mode; both build a table of colours per
 * value and hand it to the same drawing, which clears the page, lays the axes and then sets the
 * bars. Cursors, limit marks and readouts therefore have to be drawn after the plot.
 */
#include "contrast/histogram_plot.h"

#include "ui/screen.h"

namespace contrast {

void draw_bar_at(int x, int height, const BarColours& colours, const image::RowOffsets& row_offsets) {
    // A height of 0 still sets the pixel on the axis row, in the base colour.
    ui::draw_two_colour_column_page_0(x, row_offsets[AXIS_ROW + 1], height, colours);
}

void draw_bar(int value, const BarHeights& bar_heights, const BarColours& colours,
              const image::RowOffsets& row_offsets) {
    draw_bar_at(bar_column(value), bar_heights[value], colours, row_offsets);
}

void draw_plot_axes(const image::RowOffsets& row_offsets) {
    // Write mode 2 paints the 512 pixels of the x axis with 64 byte writes.
    ui::set_write_mode_2();
    ui::set_pixel_mask(0xFF);
    ui::fill_bytes(0, row_offsets[AXIS_ROW + 1], AXIS_LEFT_COLUMN / 8, 64, 2);
    ui::reset_write_mode();
    ui::draw_two_colour_column_page_0(AXIS_LEFT_COLUMN, row_offsets[AXIS_ROW + 1], 256, {2, 2});
}

void plain_colouring(PlotColouring& colouring) {
    colouring.fill(PLAIN_BAR);
}

void limit_colouring(int left, int right, PlotColouring& colouring) {
    // The index is the value plus one: with left 3, values 0 to 2 get the left colour.
    for (int index = 1; index <= VALUES; ++index) {
        BarColours colours = PLAIN_BAR;
        if (index <= left) {
            colours = LEFT_LIMIT_BAR;
        } else if (index >= right) {
            colours = RIGHT_LIMIT_BAR;
        }
        colouring[index - 1] = colours;
    }
}

void draw_histogram_plot(const PlotColouring& colouring, const BarHeights& bar_heights,
                         const image::RowOffsets& row_offsets) {
    ui::clear_graphics_page_0();
    draw_plot_axes(row_offsets);
    // The bars come after the axes because their lowest pixel lies on the axis row; the plain base
    // colour 2 matches the axis.
    for (int v = 0; v < VALUES; ++v) draw_bar(v, bar_heights, colouring[v], row_offsets);
}

void open_plot_screen(const BarHeights& bar_heights, const image::RowOffsets& row_offsets) {
    ui::apply_palette(ui::STANDARD_TEXT_PALETTE);
    ui::set_video_mode_keep(ui::MODE_EGA);
    PlotColouring colouring{};
    plain_colouring(colouring);
    draw_histogram_plot(colouring, bar_heights, row_offsets);
}

void draw_limit_plot(int left, int right, const BarHeights& bar_heights, const image::RowOffsets& row_offsets) {
    PlotColouring colouring{};
    limit_colouring(left, right, colouring);
    ui::set_write_mode_2();
    draw_histogram_plot(colouring, bar_heights, row_offsets);
}

}  // namespace contrast
