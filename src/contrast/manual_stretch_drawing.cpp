/*
 * Draws what the manual stretch screen adds to the plot, and repairs it as the cursor moves.
 * Positions are 1-based: cursor c stands for value c - 1, whose two screen columns are 2c + 63 and
 * 2c + 64. The cursor takes the first column and the boundary ticks take the second, so a cursor
 * move restores one column and leaves the ticks alone. draw_manual_extras paints over the whole
 * strip, so cursor marks have to be drawn after it.
 */
#include "contrast/histogram_plot.h"
#include "contrast/lut_boundaries.h"
#include "contrast/manual_stretch.h"
#include "ui/screen.h"

namespace contrast {

namespace {

// The strip under the plot: framed on rows 314 and 338, the colours on rows
// 315-338, the cursor and boundary marks on rows 315-337.
constexpr int STRIP_TOP_ROW = 314;
constexpr int STRIP_BOTTOM_ROW = 338;
constexpr int MARK_BOTTOM_ROW = 337;
constexpr int LEGEND_BOTTOM_ROW = 287;
constexpr int LEGEND_BYTE_COLUMN = 584 / 8;

// Keeps the low four bits, which pick one of 16 screen colours; an entry of 0x1C, for example, is
// drawn in colour 12.
uint8_t screen_colour(uint8_t entry) {
    return static_cast<uint8_t>(entry & 0x0F);
}

void draw_vertical(int x, int top_row, int bottom_row, uint8_t colour, const image::RowOffsets& row_offsets) {
    // The offset table is read at row + 1, so row 338 uses entry 339. The length passed is the
    // difference of the rows, 23 for a strip column from 315 to 338.
    ui::draw_two_colour_column_page_0(x, row_offsets[bottom_row + 1], bottom_row - top_row, {colour, colour});
}

void draw_strip_column(int x, uint8_t entry, const image::RowOffsets& row_offsets) {
    draw_vertical(x, STRIP_TOP_ROW + 1, STRIP_BOTTOM_ROW, screen_colour(entry), row_offsets);
}

void draw_lut_strip(const image::Lut& LUT, const image::RowOffsets& row_offsets) {
    ui::set_write_mode_2();
    ui::set_pixel_mask(0xFF);
    // 64 bytes of eight pixels give 512 columns, two for each of the 256 values.
    ui::fill_bytes(0, row_offsets[STRIP_TOP_ROW + 1], AXIS_LEFT_COLUMN / 8, 64, 2);
    ui::fill_bytes(0, row_offsets[STRIP_BOTTOM_ROW + 1], AXIS_LEFT_COLUMN / 8, 64, 2);
    ui::reset_write_mode();
    draw_vertical(64, STRIP_TOP_ROW, STRIP_BOTTOM_ROW, 2, row_offsets);
    draw_vertical(576, STRIP_TOP_ROW, STRIP_BOTTOM_ROW, 2, row_offsets);
    for (int v = 0; v < 255; ++v) {
        draw_strip_column(bar_column(v), LUT[v], row_offsets);
        draw_strip_column(bar_column(v) + 1, LUT[v], row_offsets);
    }
    // The frame's right line stands where value 255's second column would be.
    draw_strip_column(bar_column(255), LUT[255], row_offsets);
}

void draw_colour_legend(const image::RowOffsets& row_offsets) {
    ui::set_write_mode_2();
    ui::set_pixel_mask(0xFF);
    for (int row = LEGEND_BOTTOM_ROW - 255; row <= LEGEND_BOTTOM_ROW; ++row) {
        // Each colour gets 16 rows, counted from the bottom: rows 272-287 are colour 0 and rows
        // 32-47 colour 15.
        const auto colour = static_cast<uint8_t>((LEGEND_BOTTOM_ROW - row) / 16);
        ui::fill_bytes(0, row_offsets[row + 1], LEGEND_BYTE_COLUMN, 2, colour);
    }
    ui::reset_write_mode();
}

void draw_boundary_ticks(const BoundaryList& boundaries, const image::RowOffsets& row_offsets) {
    for (int i = 0; i < boundaries.count; ++i) {
        // A boundary b is marked on the second column of value b - 1: b = 100 gives column 264,
        // right beside the cursor line at 263.
        draw_vertical(2 * boundaries.entries[i] + 64, STRIP_TOP_ROW + 1, MARK_BOTTOM_ROW, 2, row_offsets);
    }
}

int cursor_height(const HistogramItems& context) {
    return context.cache.bar_heights[context.record.manual.cursor - 1];
}

}  // namespace

void draw_selection_marks(const HistogramItems& context, uint8_t colour) {
    const int paint_colour = context.record.manual.selection - 1;
    // Selection runs from 1 to 16 and paints colour selection - 1; selection 16 gives bottom row
    // 47, the top legend block.
    const int bottom_row = LEGEND_BOTTOM_ROW - 16 * paint_colour;
    draw_vertical(582, bottom_row - 15, bottom_row, colour, context.display.row_offsets);
    draw_vertical(601, bottom_row - 15, bottom_row, colour, context.display.row_offsets);
}

void draw_manual_extras(HistogramItems& context) {
    ManualStretchState& manual = context.record.manual;
    // The list has to be rebuilt before the ticks are drawn from it, and the ticks have to follow
    // the strip, which would cover them.
    find_lut_boundaries(context.display.LUT, manual.boundaries);
    draw_colour_legend(context.display.row_offsets);
    draw_lut_strip(context.display.LUT, context.display.row_offsets);
    draw_boundary_ticks(manual.boundaries, context.display.row_offsets);
    draw_selection_marks(context, 15);
}

void draw_cursor_line(const HistogramItems& context) {
    const int c = context.record.manual.cursor;
    draw_vertical(2 * c + 63, STRIP_TOP_ROW + 1, MARK_BOTTOM_ROW, 15, context.display.row_offsets);
}

void draw_cursor_marks(const HistogramItems& context) {
    draw_cursor_line(context);
    draw_bar_at(2 * context.record.manual.cursor + 63, cursor_height(context), WHITE_BAR, context.display.row_offsets);
}

// Must run while the cursor still holds the old position, because column, height and both colours
// are looked up from it.
void erase_cursor_marks(const HistogramItems& context) {
    const ManualStretchState& manual = context.record.manual;
    const int c = manual.cursor;
    draw_strip_column(2 * c + 63, context.display.LUT[c - 1], context.display.row_offsets);
    const uint8_t colour = screen_colour(manual.bar_colours[c - 1]);
    draw_bar_at(2 * c + 63, cursor_height(context), {colour, colour}, context.display.row_offsets);
}

void redraw_manual_stretch(HistogramItems& context) {
    const ManualStretchState& manual = context.record.manual;
    ui::clear_graphics_page_0();
    ui::set_write_mode_2();
    draw_plot_axes(context.display.row_offsets);
    for (int index = 1; index <= VALUES; ++index) {
        const int height = context.cache.bar_heights[index - 1];
        if (height == 0) continue;
        const uint8_t bar = screen_colour(manual.bar_colours[index - 1]);
        const uint8_t painted = screen_colour(manual.pending[index - 1]);
        // The first column takes its colour from bar_colours, as erase_cursor_marks does, and the
        // second from the pending table.
        draw_bar_at(2 * index + 63, height, {bar, bar}, context.display.row_offsets);
        draw_bar_at(2 * index + 64, height, {painted, painted}, context.display.row_offsets);
    }
    draw_manual_extras(context);
    draw_cursor_marks(context);
}

}  // namespace contrast
