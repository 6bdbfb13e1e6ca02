/*
 * Plots value pairs from the image in memory and the second file as single pixels in a framed
 * square. draw_scattergram prepares the page, draws the frame and clips the region to the image;
 * plot_rows then walks both images row by row and hands each pair of lines to plot_scatter_points.
 * Both drawing steps rely on write mode 2, which is set before them and reset afterwards. The two
 * line buffers belong to the caller and are overwritten.
 */
#include "multi/scattergram.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "formats/file_layouts.h"
#include "ui/screen.h"

namespace multi {

namespace {

constexpr uint8_t POINT_COLOUR = 15;
constexpr uint8_t FRAME_COLOUR = 2;
constexpr int TOP_ROW = 30;
constexpr int RIGHT_COLUMN = 447;
constexpr int LEFT_AXIS_COLUMN = 191;
// The last tick is 256, not 255, to meet the frame: 191 + 256 is column 447 and 30 + 256 is row
// 286. Its label still names the highest value, 255.
constexpr std::array<int, 5> TICKS{0, 64, 128, 192, 256};
constexpr std::array<std::string_view, 5> LABELS{"  0", " 64", "128", "192", "255"};
constexpr std::array<int, 5> X_LABEL_COLUMNS{22, 30, 39, 47, 55};
constexpr std::array<int, 5> Y_LABEL_ROWS{20, 16, 11, 6, 2};
constexpr int X_LABEL_ROW = 21;
constexpr int Y_LABEL_COLUMN = 20;

using ColourFill = std::array<uint8_t, 256>;
constexpr ColourFill fill_of(uint8_t colour) {
    ColourFill table{};
    for (auto& entry : table) entry = colour;
    return table;
}
// Every value through one colour: write mode 2 then paints the pixel under the mask.
constexpr ColourFill POINT_TABLE = fill_of(POINT_COLOUR);
constexpr ColourFill FRAME_TABLE = fill_of(FRAME_COLOUR);
// The pixel values handed over with the one-colour tables. The longest run is a horizontal frame
// line, 447 - 192 + 1 = 256 pixels, exactly the size of this array; a wider frame needs a longer
// one.
constexpr std::array<uint8_t, 256> ZEROS{};

// Pixel rows count from 0 at the top; the row offsets from 1.
int offset_of_pixel_row(const image::RowOffsets& row_offsets, int pixel_row) {
    return row_offsets[static_cast<size_t>(pixel_row + 1)];
}

void frame_pixel(int page, int x, int pixel_row, const image::RowOffsets& row_offsets) {
    ui::draw_pixels(page, x, offset_of_pixel_row(row_offsets, pixel_row), FRAME_TABLE, 1, ZEROS.data());
}

void draw_frame_and_labels(int page, const image::RowOffsets& row_offsets) {
    for (const int row : {TOP_ROW, PLOT_BOTTOM_ROW}) {
        ui::draw_pixels(page, PLOT_LEFT_COLUMN, offset_of_pixel_row(row_offsets, row), FRAME_TABLE,
                        RIGHT_COLUMN - PLOT_LEFT_COLUMN + 1, ZEROS.data());
    }
    for (int row = PLOT_BOTTOM_ROW; row >= TOP_ROW; --row) {
        frame_pixel(page, LEFT_AXIS_COLUMN, row, row_offsets);
        frame_pixel(page, RIGHT_COLUMN, row, row_offsets);
    }
    for (const int t : TICKS) {
        // Counting down from the top gives the same rows as counting up from the bottom, because
        // the ticks are evenly spaced over the height.
        for (const int x : {189, 190, 448, 449}) frame_pixel(page, x, TOP_ROW + t, row_offsets);
        for (int i = 0; i < 3; ++i) {
            frame_pixel(page, LEFT_AXIS_COLUMN + t, PLOT_BOTTOM_ROW + 1 + i, row_offsets);
            frame_pixel(page, LEFT_AXIS_COLUMN + t, TOP_ROW - 2 + i, row_offsets);
        }
    }
    // The page goes into the high byte; the labels are colour 3 on page 0 and 15 on page 1.
    const auto label_attr = static_cast<ui::AttrWord>((page << 8) | (page == 0 ? 3 : 15));
    for (size_t i = 0; i < LABELS.size(); ++i) {
        ui::put_text(ui::TextCursor::STAYS, LABELS[i], X_LABEL_ROW, X_LABEL_COLUMNS[i], 3, label_attr);
        ui::put_text(ui::TextCursor::STAYS, LABELS[i], Y_LABEL_ROWS[i], Y_LABEL_COLUMN, 3, label_attr);
    }
}

// The part of the region that lies on the image: first and last row (0-based)
// and first column and count.
struct ImageRegion {
    int first_row = 0;
    int last_row = -1;
    int offset = 0;
    int count = 0;
};

// Turns screen positions into 0-based image positions. Rows need one more subtracted than columns:
// the box ratioing passes runs from origin_row + 1 to origin_row + lines, which gives rows 0 to
// lines - 1.
ImageRegion clip_region(const image::SelectionBox& region, const image::ViewRecord& view,
                        const image::Dimensions& dimensions, int line_length) {
    ImageRegion r;
    r.first_row = std::max(region.y1 - view.origin_row - 1, 0);
    r.last_row = std::min(region.y2 - view.origin_row - 1, dimensions.lines - 1);
    r.offset = std::max(region.x1 - view.origin_column, 0);
    // The last column must exist in the image, in a line of the second file and in the line
    // buffers, so the smallest limit wins.
    const int last_column = std::min({region.x2 - view.origin_column, dimensions.pixels - 1, line_length - 1,
                                      static_cast<int>(image::MAX_PIXELS) - 1});
    r.count = last_column - r.offset + 1;
    // An empty row range also sets count to 0, so the caller needs only one test for an empty
    // region.
    if (r.count < 1 || r.last_row < r.first_row) r.count = 0;
    return r;
}

formats::FileResult plot_rows(pc::Dos& dos, const ScattergramItems& items, int page, const ImageRegion& r,
                              AxisAssignment axes) {
    const SecondFile& second = items.second_file;
    pc::DosFile file;
    // The open comes before the test for an empty region, so a file that cannot be opened is
    // reported even when there is nothing to plot.
    if (dos.open(second.name, pc::OpenMode::READ, file) != pc::DosError::NONE) {
        return formats::file_failure(formats::FileOutcome::INPUT_OPEN_FAILED);
    }
    if (r.count == 0) return formats::FileResult{};
    // Separate-header files are read by record: the header's first value is the
    // record of the first image line; values below 1 count as 1.
    const int64_t first_record = second.embedded ? 0 : std::max<int32_t>(second.header_value, 1) - 1;
    // For a separate header with value 3, first_row 10 and 512-byte lines, this is (2 + 10) * 512
    // = 6144. The product is taken in 64 bits, so large files do not overflow it.
    const int64_t start =
        (second.embedded ? formats::FILE_HEADER_BYTES : 0) + (first_record + r.first_row) * int64_t{second.line_length};
    SecondFileReader reader;
    // A failed seek is noted in the reader's own flag, so it ends in the same READ_FAILED as a
    // failed read. The seek must precede the move, which hands the file over to the reader.
    reader.failed = file.seek(start, pc::SeekFrom::START) != pc::DosError::NONE;
    reader.file = std::move(file);
    reader.line_length = second.line_length;
    for (int row = r.first_row; row <= r.last_row; ++row) {
        size_t got = 0;
        read_next_line(reader, items.second, got);
        // The plot shows the lines the file holds; nothing is made up for the rest.
        if (got == 0) break;
        // Only the clipped columns are fetched, to the start of the first buffer, while the second
        // holds its line from column 0. With offset 100, first[0] therefore pairs with
        // second[100].
        image::fetch_line(items.store, items.first, row, items.image.dimensions.pixels, r.offset, r.count);
        plot_scatter_points(axes, r.offset, r.count, items.first, items.second, page, items.display.row_offsets);
    }
    reader.file.close();
    // A device error is told, not shown as a plot of fewer points.
    return reader.failed ? formats::file_failure(formats::FileOutcome::READ_FAILED) : formats::FileResult{};
}

}  // namespace

void plot_scatter_points(AxisAssignment axes, int offset, int count, std::span<const uint8_t> first,
                         std::span<const uint8_t> second, int page, const image::RowOffsets& row_offsets) {
    assert(offset >= 0 && count >= 0 && static_cast<size_t>(count) <= first.size() &&
           static_cast<size_t>(offset + count) <= second.size() && "the points lie in the two lines");
    const bool first_across = axes == AxisAssignment::FIRST_ACROSS;
    for (int k = 0; k < count; ++k) {
        const uint8_t a = first[static_cast<size_t>(k)];
        const uint8_t b = second[static_cast<size_t>(offset + k)];
        const int x = first_across ? a : b;
        const int y = first_across ? b : a;
        // With a = 10 and b = 200, FIRST_UP gives x 200 and y 10, so column 392 and row 276. A
        // pair that occurs again paints the same pixel, so the plot does not tell how often it
        // occurs.
        ui::draw_pixels(page, PLOT_LEFT_COLUMN + x, offset_of_pixel_row(row_offsets, PLOT_BOTTOM_ROW - y), POINT_TABLE,
                        1, ZEROS.data());
    }
}

formats::FileResult draw_scattergram(pc::Dos& dos, const ScattergramItems& items, int page,
                                     const image::SelectionBox& region, AxisAssignment axes) {
    if (page == 0) {
        // Page 1 keeps the image for the next box.
        ui::set_video_mode_keep(ui::MODE_EGA);
        ui::show_page_0();
        ui::clear_graphics_page_0();
    } else {
        ui::set_video_mode(ui::MODE_EGA);
        ui::show_page_1();
    }
    // Set after the video mode, because a mode change loads the graphics registers anew.
    ui::set_write_mode_2();
    // The frame comes before the points because they share pixels: x 255 falls on the right line
    // and y 0 on the bottom line, and a later frame would hide them.
    draw_frame_and_labels(page, items.display.row_offsets);
    const ImageRegion r = clip_region(region, items.image.view, items.image.dimensions, items.second_file.line_length);
    const formats::FileResult result = plot_rows(dos, items, page, r, axes);
    // plot_rows hands its failures back as a result, so this line is reached after them too and
    // later drawing does not start in write mode 2.
    ui::reset_write_mode();
    return result;
}

}  // namespace multi
