/*
 * Turns Python arguments into plain byte views that the engines can read with the GIL released. A
 * HeldImage requests the buffer, checks it and derives an ImageView, which stays usable only while
 * that HeldImage lives. The shape and overlap checks then compare such views, and a NoData writes
 * validity lines from a value or a held mask. Whatever touches Python objects or raises belongs
 * before the GIL is released; line access and validity_line work on raw memory alone.
 */
#include "python/image_buffers.h"

#include <algorithm>
#include <string_view>
#include <thread>

namespace python_binding {

namespace {

// The element type a buffer's format names, without its byte-order character.
std::string_view element_format(const std::string& format) {
    std::string_view f = format;
    // Strips one leading character at most: "<B" gives "B". The result points into format, which
    // must outlive it.
    if (!f.empty() && std::string_view("@=<>!|").find(f.front()) != std::string_view::npos) f.remove_prefix(1);
    return f;
}

// numpy's name of the element type where the object has one, else the buffer's format.
std::string type_name(py::handle object, const std::string& format) {
    if (py::hasattr(object, "dtype")) return py::str(object.attr("dtype"));
    return "format '" + format + "'";
}

py::buffer_info request(py::handle object, const std::string& name, Access access) {
    if (!PyObject_CheckBuffer(object.ptr())) {
        throw py::type_error(name + " must be a 2-D numpy array (or another buffer), not " +
                             std::string(py::str(py::type::handle_of(object).attr("__name__"))));
    }
    try {
        return py::reinterpret_borrow<py::buffer>(object).request(access == Access::WRITE);
    } catch (py::error_already_set&) {
        // A failed WRITE request goes on to a second, read-only one, which tells an unreadable
        // buffer (its own error propagates) from a merely read-only one.
        if (access == Access::READ) throw;
    }
    // numpy says ValueError and others BufferError; what matters is whether it can be read at all.
    static_cast<void>(py::reinterpret_borrow<py::buffer>(object).request(false));
    throw py::value_error(name + " is read-only: the result needs a writable array");
}

}  // namespace

const uint8_t* ImageView::lowest() const {
    // Without this, lines - 1 would wrap around for an image of no lines.
    if (lines == 0 || pixels == 0) return first;
    // With a negative stride the last line lies lowest: for 3 lines of 4 pixels, stride -4 and
    // first at byte 8, lowest is byte 0 and beyond is byte 12.
    return line_stride_bytes < 0 ? address(lines - 1) : first;
}

const uint8_t* ImageView::beyond() const {
    if (lines == 0 || pixels == 0) return first;
    return (line_stride_bytes < 0 ? first : address(lines - 1)) + pixels;
}

HeldImage::HeldImage(py::handle object, const std::string& name, Element element, Access access)
    : name_(name), info_(request(object, name, access)) {
    const std::string_view format = element_format(info_.format);
    const bool pixels = format == "B" && info_.itemsize == 1;
    const bool mask = format == "?" && info_.itemsize == 1;
    if (element == Element::PIXEL && !pixels) {
        throw py::type_error(name + " must be a uint8 array, not " + type_name(object, info_.format) +
                             " (sparn converts nothing: cast it first, e.g. with .astype(numpy.uint8))");
    }
    if (element == Element::MASK && !mask) {
        throw py::type_error(name + " must be a bool array (True where no-data) or a value 0-255, not an array of " +
                             type_name(object, info_.format));
    }
    // Must precede the stride check and the view, which index shape and strides by two dimensions.
    if (info_.ndim != 2) {
        throw py::value_error(name + " must be a 2-D array (lines, pixels), not " + std::to_string(info_.ndim) +
                              "-D; take one band, e.g. a[0]");
    }
    // With at most one pixel per line the stride is never stepped over, so its value doesn't
    // matter.
    if (info_.shape[1] > 1 && info_.strides[1] != 1) {
        throw py::value_error(name + "'s pixels must be contiguous (a stride of 1 byte along a line, not " +
                              std::to_string(info_.strides[1]) + "); numpy.ascontiguousarray makes such a copy");
    }
    view_ = ImageView{
        .first = static_cast<uint8_t*>(info_.ptr),
        .line_stride_bytes = static_cast<std::ptrdiff_t>(info_.strides[0]),
        .lines = static_cast<size_t>(info_.shape[0]),
        .pixels = static_cast<size_t>(info_.shape[1]),
    };
}

void require_same_shape(const HeldImage& image, const HeldImage& other) {
    const ImageView& a = image.view();
    const ImageView& b = other.view();
    if (a.lines != b.lines || a.pixels != b.pixels) {
        throw py::value_error(other.name() + " is " + std::to_string(b.lines) + " x " + std::to_string(b.pixels) +
                              " (lines x pixels), but " + image.name() + " is " + std::to_string(a.lines) + " x " +
                              std::to_string(a.pixels));
    }
}

void require_apart(const HeldImage& input, const HeldImage& out, bool same_view_allowed) {
    const ImageView& a = input.view();
    const ImageView& o = out.view();
    // An empty image covers no byte, yet its first pointer could fall inside the other's range and
    // pass for an overlap.
    if (a.lines == 0 || a.pixels == 0) return;
    // Compares half-open ranges: bytes 0-11 and 12-23 are apart. Interleaved views, such as the
    // even and the odd lines of one array, count as overlapping.
    const bool overlap = a.lowest() < o.beyond() && o.lowest() < a.beyond();
    if (!overlap) return;
    if (same_view_allowed && a.first == o.first && a.line_stride_bytes == o.line_stride_bytes) return;
    throw py::value_error(out.name() + " shares memory with " + input.name() +
                          (same_view_allowed ? ": it must be that very array or apart from it"
                                             : ": a filter reads the lines around each one it writes, so out must be "
                                               "an array of its own"));
}

py::object new_image(size_t lines, size_t pixels) {
    using namespace pybind11::literals;
    // The array starts uninitialised, so the caller has to write every line.
    return py::module_::import("numpy").attr("empty")(py::make_tuple(lines, pixels), "dtype"_a = "uint8");
}

NoData::NoData(py::handle nodata, const HeldImage& image, const std::string& name) {
    if (nodata.is_none()) return;
    // Python's bool is a subclass of int, so True would otherwise pass below as the value 1.
    if (PyBool_Check(nodata.ptr())) {
        throw py::type_error(name + " must be None, a value 0-255 or a bool array, not a bool");
    }
    if (PyLong_Check(nodata.ptr())) {
        const auto value = nodata.cast<long long>();
        if (value < 0 || value > 255) {
            throw py::value_error(name + " must be a pixel value 0-255, not " + std::to_string(value));
        }
        value_ = static_cast<uint8_t>(value);
        return;
    }
    mask_.emplace(nodata, name, Element::MASK, Access::READ);
    require_same_shape(image, *mask_);
}

void NoData::validity_line(const ImageView& image, size_t y, std::span<uint8_t> valid) const {
    if (value_) {
        const std::span<const uint8_t> line = image.line(y);
        const uint8_t v = *value_;
        // With no-data value 0, the pixels 0 7 0 give 0 1 0.
        for (size_t x = 0; x < line.size(); ++x) valid[x] = line[x] != v;
    } else if (mask_) {
        const std::span<const uint8_t> nodata = mask_->view().line(y);
        for (size_t x = 0; x < nodata.size(); ++x) valid[x] = nodata[x] == 0;
    } else {
        // Reached when just one image of a pair has no-data: the other's pixels all count as
        // valid.
        std::fill(valid.begin(), valid.end(), uint8_t{1});
    }
}

unsigned threads_of(int threads) {
    if (threads < 0) throw py::value_error("threads must be 0 (one per core) or more, not " + std::to_string(threads));
    // hardware_concurrency may return 0 when the count is unknown; one thread is then used.
    if (threads == 0) return std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(threads);
}

}  // namespace python_binding
