// The images of the Python functions: 2-D byte arrays held through the buffer
// protocol, never copied or converted. A line may lie anywhere from the one
// before it (any line stride, a negative one too), but its pixels are
// contiguous, so that every line is a plain span the engines take as it is.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace python_binding {

namespace py = pybind11;

// Pixels are uint8 images; masks are numpy's bool arrays, True where a pixel is no-data.
enum class Element { PIXEL, MASK };
enum class Access { READ, WRITE };

// The lines of a held buffer. The view holds no reference of its own: it lives
// inside the HeldImage that keeps the buffer.
struct ImageView {
    uint8_t* first = nullptr;
    std::ptrdiff_t line_stride_bytes = 0;
    size_t lines = 0;
    size_t pixels = 0;

    std::span<const uint8_t> line(size_t y) const { return {address(y), pixels}; }
    std::span<uint8_t> writable_line(size_t y) const { return {address(y), pixels}; }
    // The lowest and one past the highest byte the image covers, to tell overlapping buffers.
    const uint8_t* lowest() const;
    const uint8_t* beyond() const;

private:
    uint8_t* address(size_t y) const { return first + static_cast<std::ptrdiff_t>(y) * line_stride_bytes; }
};

// A buffer held for the length of a call, released when the HeldImage goes
// (with the GIL held, as Python wants).
class HeldImage {
public:
    // Takes object's buffer or raises TypeError (not a buffer, another element
    // type) or ValueError (not 2-D, pixels not contiguous, read-only for WRITE).
    // name is the argument's, for the message.
    HeldImage(py::handle object, const std::string& name, Element element, Access access);

    const ImageView& view() const { return view_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    py::buffer_info info_;
    ImageView view_;
};

// ValueError unless other has image's shape.
void require_same_shape(const HeldImage& image, const HeldImage& other);
// ValueError when out shares memory with input: a filter reads the lines
// around each one it writes. same_view_allowed lets out be exactly input (the
// same first byte and line stride), which a pixel-by-pixel operation may
// overwrite line by line.
void require_apart(const HeldImage& input, const HeldImage& out, bool same_view_allowed);

// A new C-ordered uint8 array of lines x pixels for the result.
py::object new_image(size_t lines, size_t pixels);

// What the nodata argument says: nothing, one no-data value, or a boolean mask
// (True where no-data) of the image's shape.
class NoData {
public:
    // Raises TypeError or ValueError for anything but None, a whole number
    // 0 ... 255 or a 2-D boolean buffer of image's shape.
    NoData(py::handle nodata, const HeldImage& image, const std::string& name);

    bool any() const { return value_.has_value() || mask_.has_value(); }
    // valid[x] := 1 where pixel x of line y of image is valid, 0 where it is no-data.
    void validity_line(const ImageView& image, size_t y, std::span<uint8_t> valid) const;

private:
    std::optional<uint8_t> value_;
    std::optional<HeldImage> mask_;
};

// The number of threads of a threads argument: 0 means one per core.
unsigned threads_of(int threads);

}  // namespace python_binding
