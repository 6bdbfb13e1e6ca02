// The 3 x 3 filters and the gradient on whole in-memory images, with the
// borders the workbench keeps: the first and last line and the first and
// last pixel of every line are copied (the gradient: the last line and the
// last pixel), every other pixel is the engine's.
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "engines/line_filters.h"
#include "engines/valid_filters.h"
#include "python/bindings.h"
#include "python/image_buffers.h"
#include "python/line_bands.h"

namespace python_binding {

namespace {

using Line = std::span<const uint8_t>;
using WindowOperation = std::function<void(Line above, Line centre, Line below, std::span<uint8_t> out)>;
using ValidWindowOperation = std::function<void(Line above, Line centre, Line below, Line valid_above,
                                                Line valid_centre, Line valid_below, std::span<uint8_t> out)>;

void copy_line(const ImageView& in, const ImageView& out, size_t y) {
    const Line line = in.line(y);
    std::copy(line.begin(), line.end(), out.writable_line(y).begin());
}

// The lines first ... end - 1 (all inside the image, none at its edges) of a 3 x 3 filter.
void filter_band(const WindowOperation& operation, const ValidWindowOperation& valid_operation, const ImageView& in,
                 const ImageView& out, const NoData& nodata, size_t first, size_t end) {
    if (!nodata.any()) {
        for (size_t y = first; y < end; ++y)
            operation(in.line(y - 1), in.line(y), in.line(y + 1), out.writable_line(y));
        return;
    }
    // The validity of the lines above, at and below the centre, in a ring as the input lines are.
    std::array<std::vector<uint8_t>, 3> valid;
    for (auto& line : valid) line.resize(in.pixels);
    nodata.validity_line(in, first - 1, valid[0]);
    nodata.validity_line(in, first, valid[1]);
    for (size_t y = first; y < end; ++y) {
        const size_t above = (y - first) % 3;
        const size_t centre = (y - first + 1) % 3;
        const size_t below = (y - first + 2) % 3;
        nodata.validity_line(in, y + 1, valid[below]);
        valid_operation(in.line(y - 1), in.line(y), in.line(y + 1), valid[above], valid[centre], valid[below],
                        out.writable_line(y));
    }
}

// The lines first ... end - 1 (none of them the last) of the gradient.
void gradient_band(const ImageView& in, const ImageView& out, const NoData& nodata, size_t first, size_t end) {
    if (!nodata.any()) {
        for (size_t y = first; y < end; ++y) filters::gradient_line(in.line(y), in.line(y + 1), out.writable_line(y));
        return;
    }
    std::array<std::vector<uint8_t>, 2> valid;
    for (auto& line : valid) line.resize(in.pixels);
    nodata.validity_line(in, first, valid[0]);
    for (size_t y = first; y < end; ++y) {
        const size_t upper = (y - first) % 2;
        const size_t lower = 1 - upper;
        nodata.validity_line(in, y + 1, valid[lower]);
        filters::gradient_line_valid(in.line(y), in.line(y + 1), valid[upper], valid[lower], out.writable_line(y));
    }
}

// What every filter checks before it runs: out (a new image unless given) has
// a's shape and lies apart from it, and the no-data fits a. Then
// run(in, out, nodata, threads) fills out with the GIL released.
template <typename Run>
py::object run_filter(py::handle a, py::object out, py::handle nodata_argument, int threads, const Run& run) {
    const HeldImage input(a, "a", Element::PIXEL, Access::READ);
    const ImageView& in = input.view();
    if (out.is_none()) out = new_image(in.lines, in.pixels);
    const HeldImage output(out, "out", Element::PIXEL, Access::WRITE);
    require_same_shape(input, output);
    require_apart(input, output, false);
    const NoData nodata(nodata_argument, input, "nodata");
    const unsigned thread_count = threads_of(threads);
    {
        const py::gil_scoped_release unlocked;
        run(in, output.view(), nodata, thread_count);
    }
    return out;
}

py::object filter_image(const WindowOperation& operation, const ValidWindowOperation& valid_operation, py::handle a,
                        py::object out, py::handle nodata_argument, int threads) {
    return run_filter(a, std::move(out), nodata_argument, threads,
                      [&](const ImageView& in, const ImageView& o, const NoData& nodata, unsigned thread_count) {
                          if (in.lines < 3) {
                              // Too few lines for a neighbourhood: the image passes unchanged.
                              for (size_t y = 0; y < in.lines; ++y) copy_line(in, o, y);
                              return;
                          }
                          copy_line(in, o, 0);
                          copy_line(in, o, in.lines - 1);
                          run_in_bands(1, in.lines - 1, thread_count, [&](size_t first, size_t end) {
                              filter_band(operation, valid_operation, in, o, nodata, first, end);
                          });
                      });
}

py::object gradient_image(py::handle a, py::object out, py::handle nodata_argument, int threads) {
    return run_filter(a, std::move(out), nodata_argument, threads,
                      [](const ImageView& in, const ImageView& o, const NoData& nodata, unsigned thread_count) {
                          if (in.lines == 0) return;
                          // The last line keeps its values; every other line is the gradient over it and the one below.
                          copy_line(in, o, in.lines - 1);
                          run_in_bands(0, in.lines - 1, thread_count,
                                       [&](size_t first, size_t end) { gradient_band(in, o, nodata, first, end); });
                      });
}

// The kernel of the weights, with the divisor and offset the tools derive unless given.
filters::Kernel kernel_of(const std::vector<long long>& weights, py::handle divisor, py::handle offset) {
    if (weights.size() != 9) {
        throw py::value_error("weights must be nine whole numbers c1 ... c9 by rows, not " +
                              std::to_string(weights.size()));
    }
    const auto in_16_bits = [](long long v, const char* what) {
        if (v < INT16_MIN || v > INT16_MAX) {
            throw py::value_error(std::string(what) + " must lie in -32768 ... 32767 (the engine's 16 bits), not " +
                                  std::to_string(v));
        }
        return static_cast<int16_t>(v);
    };
    filters::Kernel kernel;
    for (size_t i = 0; i < weights.size(); ++i) kernel.coefficients[i] = in_16_bits(weights[i], "a weight");
    filters::derive_divisor_and_offset(kernel);
    if (!divisor.is_none()) {
        kernel.divisor = in_16_bits(divisor.cast<long long>(), "divisor");
        if (kernel.divisor == 0) throw py::value_error("divisor must not be 0");
    }
    if (!offset.is_none()) kernel.offset = in_16_bits(offset.cast<long long>(), "offset");
    return kernel;
}

}  // namespace

void add_filters(py::module_& m) {
    using namespace pybind11::literals;
    m.def(
        "kernel3x3",
        [](py::handle a, const std::vector<long long>& weights, py::object out, py::handle divisor, py::handle offset,
           py::handle nodata, int threads) {
            const filters::Kernel kernel = kernel_of(weights, divisor, offset);
            return filter_image(
                [kernel](Line above, Line centre, Line below, std::span<uint8_t> o) {
                    filters::kernel_line(kernel, above, centre, below, o);
                },
                [kernel](Line above, Line centre, Line below, Line va, Line vc, Line vb, std::span<uint8_t> o) {
                    filters::kernel_line_valid(kernel, above, centre, below, va, vc, vb, o);
                },
                a, std::move(out), nodata, threads);
        },
        "a"_a.noconvert(), "weights"_a, "out"_a = py::none(), "divisor"_a = py::none(), "offset"_a = py::none(),
        "nodata"_a = py::none(), "threads"_a = 1, "The 3 x 3 kernel filter of a uint8 image (see sparn.kernel3x3).");
    const auto window_filter = [&m](const char* name, const WindowOperation& operation,
                                    const ValidWindowOperation& valid_operation, const char* doc) {
        m.def(
            name,
            [operation, valid_operation](py::handle a, py::object out, py::handle nodata, int threads) {
                return filter_image(operation, valid_operation, a, std::move(out), nodata, threads);
            },
            "a"_a.noconvert(), "out"_a = py::none(), "nodata"_a = py::none(), "threads"_a = 1, doc);
    };
    window_filter("median3x3", filters::median_line, filters::median_line_valid,
                  "The 3 x 3 median of a uint8 image (see sparn.median3x3).");
    window_filter("texture3x3", filters::texture_line, filters::texture_line_valid,
                  "The 3 x 3 variance of a uint8 image (see sparn.texture3x3).");
    window_filter("smooth3x3", filters::smooth_line, filters::smooth_line_valid,
                  "The rounded 3 x 3 mean of a uint8 image (see sparn.smooth3x3).");
    m.def("roberts", &gradient_image, "a"_a.noconvert(), "out"_a = py::none(), "nodata"_a = py::none(), "threads"_a = 1,
          "The Roberts gradient of a uint8 image, modulo 256 (see sparn.roberts).");
}

}  // namespace python_binding
