// The smoothing and gradient passes: every line is read from the store before
// any result is written over it.
#include <cassert>
#include <cstdlib>

#include "filters/memory_filters.h"
#include "ui/screen.h"

namespace filters {

namespace {

// Filters the viewed rectangle in place with a small ring of rows held as words. Each pass loads
// its first rows, computes a line from the ring, writes it to the store, reports it through
// line_done, and then loads the next row into the slot no longer needed. Results overwrite the
// store only after the original of that line is in the ring, so filtered pixels never feed a later
// line. One byte buffer serves both reading and writing.
struct ViewShape {
    int first = 0;  // lines, 1-based
    int last = 0;
    int offset = 0;  // first pixel, 0-based
    int pixels = 0;
    int stride = 0;
};

// Turns the inclusive, 1-based view into an offset and a count: pixels 11 to 20 become offset 10
// and 10 pixels.
ViewShape shape_of(const image::ViewRecord& view, const image::Dimensions& dimensions) {
    ViewShape shape{view.first_line, view.last_line, view.first_pixel - 1, view.last_pixel - view.first_pixel + 1,
                    dimensions.pixels};
    assert(shape.pixels <= ROW_WORDS && shape.offset >= 0 && shape.offset + shape.pixels <= shape.stride &&
           "the view lies inside the image");
    return shape;
}

void read_row(const image::ImageStore& store, const ViewShape& shape, int line, image::LineBuffer& bytes,
              WordRow& row) {
    image::fetch_line(store, bytes, line - 1, shape.stride, shape.offset, shape.pixels);
    ui::bytes_to_words(shape.pixels, bytes, row);
}

// Stores the line before reporting it. The span given to line_done points into bytes, which the
// next read_row reuses, so it holds this line only during the call.
void write_row(image::ImageStore& store, const ViewShape& shape, int line, const WordRow& row, image::LineBuffer& bytes,
               const LineDone& line_done) {
    ui::words_to_bytes(shape.pixels, row, bytes);
    image::store_span(store, bytes, line - 1, shape.stride, shape.offset, shape.pixels);
    if (line_done) line_done(line, std::span<const uint8_t>(bytes).first(static_cast<size_t>(shape.pixels)));
}

}  // namespace

void smooth_line(int count, const std::array<const WordRow*, 3>& rows, WordRow& out) {
    const WordRow& a = *rows[0];
    const WordRow& b = *rows[1];
    const WordRow& c = *rows[2];
    for (int x = 1; x <= count; ++x) {
        // Nine bytes sum to at most 2,295, and (2,295 + 4) / 9 is 255, so no clipping is needed. A
        // sum of 13 gives 1, and 14 gives 2.
        const int sum = a[x - 1] + a[x] + a[x + 1] + b[x - 1] + b[x] + b[x + 1] + c[x - 1] + c[x] + c[x + 1];
        // The remainder decides: 5 ... 8 of 9 rounds up.
        out[x] = static_cast<int16_t>((sum + 4) / 9);
    }
}

void gradient_line(int count, const WordRow& a, const WordRow& b, WordRow& out) {
    for (int x = 0; x < count; ++x) {
        // The two diagonals of a 2 x 2 square whose top left pixel is x; reading x + 1 means both
        // rows need count + 1 values.
        const int sum = std::abs(a[x] - b[x + 1]) + std::abs(b[x] - a[x + 1]);
        // Up to 510: the low 8 bits are kept, not clipped.
        out[x] = static_cast<int16_t>(sum & 0xFF);
    }
}

void smooth_pass(image::ImageStore& store, const image::ViewRecord& view, const image::Dimensions& dimensions,
                 const LineDone& line_done) {
    const ViewShape shape = shape_of(view, dimensions);
    if (shape.last - shape.first < 2 || shape.pixels < 3) return;
    std::array<WordRow, 3> ring{};
    WordRow out{};
    image::LineBuffer bytes{};
    for (int i = 0; i < 3; ++i) read_row(store, shape, shape.first + i, bytes, ring[static_cast<size_t>(i)]);
    // The oldest row, the line above the centre, is replaced next.
    int oldest = 0;
    for (int y = shape.first + 1;; ++y) {
        const WordRow& centre = ring[static_cast<size_t>((oldest + 1) % 3)];
        // The rows go in slot order, not image order, which is harmless because the sum ignores
        // their order.
        smooth_line(shape.pixels - 2, {&ring[0], &ring[1], &ring[2]}, out);
        out[0] = centre[0];
        out[static_cast<size_t>(shape.pixels - 1)] = centre[static_cast<size_t>(shape.pixels - 1)];
        write_row(store, shape, y, out, bytes, line_done);
        // Ends before y + 2 would pass the last line; the first and last lines are never written.
        if (y == shape.last - 1) return;
        read_row(store, shape, y + 2, bytes, ring[static_cast<size_t>(oldest)]);
        oldest = (oldest + 1) % 3;
    }
}

void gradient_pass(image::ImageStore& store, const image::ViewRecord& view, const image::Dimensions& dimensions,
                   const LineDone& line_done) {
    const ViewShape shape = shape_of(view, dimensions);
    if (shape.last - shape.first < 1 || shape.pixels < 2) return;
    std::array<WordRow, 2> ring{};
    WordRow out{};
    image::LineBuffer bytes{};
    read_row(store, shape, shape.first, bytes, ring[0]);
    read_row(store, shape, shape.first + 1, bytes, ring[1]);
    int upper = 0;
    for (int y = shape.first;; ++y) {
        const WordRow& a = ring[static_cast<size_t>(upper)];
        const WordRow& b = ring[static_cast<size_t>(1 - upper)];
        gradient_line(shape.pixels - 1, a, b, out);
        // The last pixel of the line keeps its value.
        out[static_cast<size_t>(shape.pixels - 1)] = a[static_cast<size_t>(shape.pixels - 1)];
        write_row(store, shape, y, out, bytes, line_done);
        // The last line has none below it, so it serves only as the lower row and stays unchanged.
        if (y + 1 == shape.last) return;
        read_row(store, shape, y + 2, bytes, ring[static_cast<size_t>(upper)]);
        // The former lower row, still unfiltered in the ring, becomes the upper one.
        upper = 1 - upper;
    }
}

}  // namespace filters
