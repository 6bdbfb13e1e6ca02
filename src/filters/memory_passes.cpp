// The smoothing and gradient passes: every line is read from the store before
// any result is written over it. The lines are computed by the same line
// functions as the command-line filters use on whole scenes.
#include <cassert>

#include "engines/line_filters.h"
#include "filters/memory_filters.h"

namespace filters {

namespace {

// The view in the form both passes work with: line numbers stay 1-based and inclusive as in the
// view record, while the pixel offset is 0-based.
struct ViewShape {
    int first = 0;  // lines, 1-based
    int last = 0;
    int offset = 0;  // first pixel, 0-based
    int pixels = 0;
    int stride = 0;
};

using Row = std::array<uint8_t, image::MAX_PIXELS>;

// Pixels 11 to 20 of a 512-pixel image give offset 10, pixels 10 and stride 512.
ViewShape shape_of(const image::ViewRecord& view, const image::Dimensions& dimensions) {
    ViewShape shape{view.first_line, view.last_line, view.first_pixel - 1, view.last_pixel - view.first_pixel + 1,
                    dimensions.pixels};
    assert(shape.pixels <= image::MAX_PIXELS && shape.offset >= 0 && shape.offset + shape.pixels <= shape.stride &&
           "the view lies inside the image");
    return shape;
}

std::span<uint8_t> in_view(const ViewShape& shape, Row& row) {
    return std::span<uint8_t>(row).first(static_cast<size_t>(shape.pixels));
}

void read_row(const image::ImageStore& store, const ViewShape& shape, int line, Row& row) {
    image::fetch_line(store, row, line - 1, shape.stride, shape.offset, shape.pixels);
}

void write_row(image::ImageStore& store, const ViewShape& shape, int line, Row& row, const LineDone& line_done) {
    image::store_span(store, row, line - 1, shape.stride, shape.offset, shape.pixels);
    // An empty LineDone is allowed and skipped. The span points into the pass's own output row,
    // which the next line overwrites, so the callback must use the pixels before it returns.
    if (line_done) line_done(line, in_view(shape, row));
}

}  // namespace

void smooth_pass(image::ImageStore& store, const image::ViewRecord& view, const image::Dimensions& dimensions,
                 const LineDone& line_done) {
    const ViewShape shape = shape_of(view, dimensions);
    // Three lines are needed for the reads below, and they guarantee that y reaches last - 1, the
    // loop's only exit.
    if (shape.last - shape.first < 2 || shape.pixels < 3) return;
    // The ring keeps unfiltered copies: once line y is overwritten in the store, line y + 1 still
    // needs its old pixels as the line above.
    std::array<Row, 3> ring{};
    Row out{};
    for (int i = 0; i < 3; ++i) read_row(store, shape, shape.first + i, ring[static_cast<size_t>(i)]);
    // The oldest row, the line above the centre, is replaced next.
    int oldest = 0;
    for (int y = shape.first + 1;; ++y) {
        smooth_line(in_view(shape, ring[static_cast<size_t>(oldest)]),
                    in_view(shape, ring[static_cast<size_t>((oldest + 1) % 3)]),
                    in_view(shape, ring[static_cast<size_t>((oldest + 2) % 3)]), in_view(shape, out));
        write_row(store, shape, y, out, line_done);
        if (y == shape.last - 1) return;
        // Line y - 1 is finished with, so its row takes line y + 2; moving oldest on then makes
        // the row of line y the one above the next centre.
        read_row(store, shape, y + 2, ring[static_cast<size_t>(oldest)]);
        oldest = (oldest + 1) % 3;
    }
}

void gradient_pass(image::ImageStore& store, const image::ViewRecord& view, const image::Dimensions& dimensions,
                   const LineDone& line_done) {
    const ViewShape shape = shape_of(view, dimensions);
    // With two lines at least, the second read is inside the view and the exit test is met.
    if (shape.last - shape.first < 1 || shape.pixels < 2) return;
    std::array<Row, 2> ring{};
    Row out{};
    read_row(store, shape, shape.first, ring[0]);
    read_row(store, shape, shape.first + 1, ring[1]);
    int upper = 0;
    for (int y = shape.first;; ++y) {
        gradient_line(in_view(shape, ring[static_cast<size_t>(upper)]),
                      in_view(shape, ring[static_cast<size_t>(1 - upper)]), in_view(shape, out));
        write_row(store, shape, y, out, line_done);
        // Each result goes to the upper line of its pair, so the last line is only read and keeps
        // its pixels.
        if (y + 1 == shape.last) return;
        // The row of line y is free now. After the swap the other row, still holding line y + 1
        // unfiltered, is the upper one.
        read_row(store, shape, y + 2, ring[static_cast<size_t>(upper)]);
        upper = 1 - upper;
    }
}

}  // namespace filters
