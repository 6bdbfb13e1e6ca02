// The two-image operations on whole in-memory images, pixel by pixel: the
// first image's line and the second's give the result's line, as the
// multi-image command computes it.
#include <algorithm>
#include <functional>
#include <vector>

#include "engines/line_combinations.h"
#include "engines/valid_combinations.h"
#include "python/bindings.h"
#include "python/image_buffers.h"
#include "python/line_bands.h"

namespace python_binding {

namespace {

using Line = std::span<const uint8_t>;
// Computes the result line of the lines of a and b into result, a line of its own.
using PairOperation = std::function<void(Line a, Line b, std::span<uint8_t> result)>;
// The same with no-data: the validity of both lines beside them (nonzero
// where valid); the result's validity goes into valid_out.
using ValidPairOperation = std::function<void(Line a, Line b, Line valid_a, Line valid_b, std::span<uint8_t> result,
                                              std::span<uint8_t> valid_out)>;

// The engines compute over one of their input lines in place: a copy of it in result.
void copy_into(Line line, std::span<uint8_t> result) {
    std::copy(line.begin(), line.end(), result.begin());
}

// The names of the two images, for the messages.
struct Names {
    const char* a = "a";
    const char* b = "b";
};

py::object combine_images(const PairOperation& operation, const ValidPairOperation& valid_operation, py::handle a,
                          py::handle b, py::object out, py::handle nodata_a, py::handle nodata_b, int threads,
                          Names names = {}) {
    const HeldImage first(a, names.a, Element::PIXEL, Access::READ);
    const HeldImage second(b, names.b, Element::PIXEL, Access::READ);
    require_same_shape(first, second);
    const ImageView& in = first.view();
    if (out.is_none()) out = new_image(in.lines, in.pixels);
    const HeldImage output(out, "out", Element::PIXEL, Access::WRITE);
    require_same_shape(first, output);
    // The result is written line by line after both input lines are read, so
    // out may be a or b itself, but no other view of their memory.
    require_apart(first, output, true);
    require_apart(second, output, true);
    // The result of a pixel where either input is no-data is no-data; its
    // byte is whatever the engine writes there, as the tools write it, and
    // the caller marks it in its mask.
    const NoData first_nodata(nodata_a, first, std::string("the no-data of ") + names.a);
    const NoData second_nodata(nodata_b, second, std::string("the no-data of ") + names.b);
    const unsigned thread_count = threads_of(threads);
    const ImageView& s = second.view();
    const ImageView& o = output.view();
    {
        const py::gil_scoped_release unlocked;
        run_in_bands(0, in.lines, thread_count, [&](size_t from, size_t to) {
            std::vector<uint8_t> result(in.pixels);
            if (!first_nodata.any() && !second_nodata.any()) {
                for (size_t y = from; y < to; ++y) {
                    operation(in.line(y), s.line(y), result);
                    copy_into(result, o.writable_line(y));
                }
                return;
            }
            std::vector<uint8_t> valid_a(in.pixels);
            std::vector<uint8_t> valid_b(in.pixels);
            std::vector<uint8_t> valid_out(in.pixels);
            for (size_t y = from; y < to; ++y) {
                first_nodata.validity_line(in, y, valid_a);
                second_nodata.validity_line(s, y, valid_b);
                valid_operation(in.line(y), s.line(y), valid_a, valid_b, result, valid_out);
                copy_into(result, o.writable_line(y));
            }
        });
    }
    return out;
}

uint8_t pixel_value(int value, const char* what) {
    if (value < 0 || value > 255) {
        throw py::value_error(std::string(what) + " must be a pixel value 0-255, not " + std::to_string(value));
    }
    return static_cast<uint8_t>(value);
}

}  // namespace

void add_combinations(py::module_& m) {
    using namespace pybind11::literals;
    m.def(
        "ndvi",
        [](py::handle nir, py::handle red, py::object out, py::handle nodata_a, py::handle nodata_b, int threads) {
            return combine_images(
                [](Line first, Line second, std::span<uint8_t> result) {
                    copy_into(second, result);
                    multi::ndvi_line(first, result);
                },
                [](Line first, Line second, Line valid_first, Line valid_second, std::span<uint8_t> result,
                   std::span<uint8_t> valid_out) {
                    copy_into(second, result);
                    multi::ndvi_line_valid(first, result, valid_first, valid_second, valid_out);
                },
                nir, red, std::move(out), nodata_a, nodata_b, threads, {.a = "nir", .b = "red"});
        },
        "a"_a.noconvert(), "b"_a.noconvert(), "out"_a = py::none(), "nodata_a"_a = py::none(),
        "nodata_b"_a = py::none(), "threads"_a = 1, "The workbench's NDVI of two uint8 images (see sparn.ndvi).");
    m.def(
        "ratio",
        [](py::handle a, py::handle b, double gain, double offset, py::object out, py::handle nodata_a,
           py::handle nodata_b, int threads) {
            // The tools read the gain and offset as 32-bit floats, as the ratio keeps them.
            const multi::RatioScaling scaling{.gain = static_cast<float>(gain), .offset = static_cast<float>(offset)};
            return combine_images(
                [scaling](Line first, Line second, std::span<uint8_t> result) {
                    // The ratio is computed over its numerator.
                    copy_into(first, result);
                    multi::ratio_line(result, second, scaling);
                },
                [scaling](Line first, Line second, Line valid_first, Line valid_second, std::span<uint8_t> result,
                          std::span<uint8_t> valid_out) {
                    copy_into(first, result);
                    multi::ratio_line_valid(result, second, scaling, valid_first, valid_second, valid_out);
                },
                a, b, std::move(out), nodata_a, nodata_b, threads);
        },
        "a"_a.noconvert(), "b"_a.noconvert(), "gain"_a, "offset"_a, "out"_a = py::none(), "nodata_a"_a = py::none(),
        "nodata_b"_a = py::none(), "threads"_a = 1, "The scaled band ratio a / b (see sparn.ratio).");
    m.def(
        "mask",
        [](py::handle first, py::handle second, int low, int high, py::object out, py::handle nodata_a,
           py::handle nodata_b, int threads) {
            const uint8_t lo = pixel_value(low, "low");
            const uint8_t hi = pixel_value(high, "high");
            return combine_images(
                [lo, hi](Line f, Line s, std::span<uint8_t> result) {
                    copy_into(s, result);
                    multi::mask_line(f, result, lo, hi);
                },
                [lo, hi](Line f, Line s, Line valid_f, Line valid_s, std::span<uint8_t> result,
                         std::span<uint8_t> valid_out) {
                    copy_into(s, result);
                    multi::mask_line_valid(f, result, lo, hi, valid_f, valid_s, valid_out);
                },
                first, second, std::move(out), nodata_a, nodata_b, threads, {.a = "first", .b = "second"});
        },
        "a"_a.noconvert(), "b"_a.noconvert(), "low"_a, "high"_a, "out"_a = py::none(), "nodata_a"_a = py::none(),
        "nodata_b"_a = py::none(), "threads"_a = 1,
        "The second image where the first lies in low ... high (see sparn.mask).");
    m.def(
        "arith",
        [](py::handle a, py::handle b, double ka, double kb, double kc, py::object out, py::handle nodata_a,
           py::handle nodata_b, int threads) {
            const multi::Coefficients coefficients{.a = ka, .b = kb, .c = kc};
            return combine_images(
                [coefficients](Line first, Line second, std::span<uint8_t> result) {
                    copy_into(second, result);
                    multi::arithmetic_line(first, result, coefficients);
                },
                [coefficients](Line first, Line second, Line valid_first, Line valid_second, std::span<uint8_t> result,
                               std::span<uint8_t> valid_out) {
                    copy_into(second, result);
                    multi::arithmetic_line_valid(first, result, coefficients, valid_first, valid_second, valid_out);
                },
                a, b, std::move(out), nodata_a, nodata_b, threads);
        },
        "a"_a.noconvert(), "b"_a.noconvert(), "ka"_a, "kb"_a, "kc"_a, "out"_a = py::none(), "nodata_a"_a = py::none(),
        "nodata_b"_a = py::none(), "threads"_a = 1, "The image arithmetic ka * a + kb * b + kc (see sparn.arith).");
}

}  // namespace python_binding
