#include "hosttools/dat/image_calc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engines/valid_combinations.h"
#include "hosttools/commandline/calc_arguments.h"
#include "hosttools/dat/engine_provenance.h"
#include "hosttools/files/image_sidecar.h"
#include "hosttools/files/image_validity.h"

namespace hosttools {

void combine_line(const CalcRequest& request, std::span<const uint8_t> first, std::span<const uint8_t> second,
                  std::span<uint8_t> out) {
    if (request.operation == CalcOperation::RATIO) {
        // The numerator's line takes the result; the denominator stays.
        std::copy(first.begin(), first.end(), out.begin());
        multi::ratio_line(out, second, request.scaling);
        return;
    }
    std::copy(second.begin(), second.end(), out.begin());
    switch (request.operation) {
        case CalcOperation::MASK:
            multi::mask_line(first, out, request.low, request.high);
            break;
        case CalcOperation::NDVI:
            multi::ndvi_line(first, out);
            break;
        case CalcOperation::ARITH:
            multi::arithmetic_line(first, out, request.coefficients);
            break;
        case CalcOperation::RATIO:
            break;
    }
}

void combine_line_valid(const CalcRequest& request, std::span<const uint8_t> first, std::span<const uint8_t> second,
                        std::span<const uint8_t> valid_first, std::span<const uint8_t> valid_second,
                        std::span<uint8_t> out, std::span<uint8_t> valid_out) {
    if (request.operation == CalcOperation::RATIO) {
        std::copy(first.begin(), first.end(), out.begin());
        multi::ratio_line_valid(out, second, request.scaling, valid_first, valid_second, valid_out);
        return;
    }
    std::copy(second.begin(), second.end(), out.begin());
    switch (request.operation) {
        case CalcOperation::MASK:
            multi::mask_line_valid(first, out, request.low, request.high, valid_first, valid_second, valid_out);
            break;
        case CalcOperation::NDVI:
            multi::ndvi_line_valid(first, out, valid_first, valid_second, valid_out);
            break;
        case CalcOperation::ARITH:
            multi::arithmetic_line_valid(first, out, request.coefficients, valid_first, valid_second, valid_out);
            break;
        case CalcOperation::RATIO:
            break;
    }
}

namespace {

namespace fs = std::filesystem;

// The validity of both images over every line, into the result's: an image
// whose sidecar says nothing of no-data is valid everywhere.
std::vector<uint8_t> combine_images_valid(const CalcRequest& request, DatImage& first, const DatImage& second,
                                          const ImageValidity& first_valid, const ImageValidity& second_valid) {
    const auto width = static_cast<size_t>(first.pixels);
    const std::vector<uint8_t> all(first.values.size(), 255);
    const std::vector<uint8_t>& va = first_valid.known ? first_valid.valid : all;
    const std::vector<uint8_t>& vb = second_valid.known ? second_valid.valid : all;
    std::vector<uint8_t> valid_out(first.values.size());
    std::vector<uint8_t> line(width);
    for (size_t at = 0; at < first.values.size(); at += width) {
        const std::span<uint8_t> a(first.values.data() + at, width);
        combine_line_valid(request, a, std::span<const uint8_t>(second.values).subspan(at, width),
                           std::span<const uint8_t>(va).subspan(at, width),
                           std::span<const uint8_t>(vb).subspan(at, width), line,
                           std::span<uint8_t>(valid_out).subspan(at, width));
        std::copy(line.begin(), line.end(), a.begin());
    }
    return valid_out;
}

// The values of an image's bytes as its sidecar gives them: value = offset + scale x byte.
struct ByteValues {
    double scale = 1;
    double offset = 0;
};

ByteValues byte_values(const ImageSidecar& sidecar) {
    return ByteValues{.scale = sidecar.scale, .offset = sidecar.offset};
}

bool nearly_equal(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

std::string number_text(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The operations combine bytes, as the workbench does. Where the two images'
// sidecars say that their bytes stand for their values on different scalings
// (each band stretched by its own percent points), or, for a quotient, that a
// byte is not proportional to its value (a band's offset, such as a
// reflectance's -0.2, carried into the bytes), the result is not the one of
// the values, and a note says so: the workbench would give the same bytes.
void note_byte_values(const CalcRequest& request, const ImageSidecar& first, const ImageSidecar& second,
                      std::vector<std::string>& notes) {
    // An image without units may be anything (a workbench result, an 8-bit band
    // as it was): only two that both say what their bytes stand for are compared.
    if (request.operation == CalcOperation::MASK || !first.has_units || !second.has_units) return;
    const std::string a = fs::path(request.first).filename().string();
    const std::string b = fs::path(request.second).filename().string();
    const std::string what = operation_name(request.operation);
    const ByteValues va = byte_values(first);
    const ByteValues vb = byte_values(second);
    if (!nearly_equal(va.scale, vb.scale) || !nearly_equal(va.offset, vb.offset)) {
        notes.push_back(a + " and " + b + " hold their values on different scalings (their sidecars' scale and " +
                        "offset), so the " + what + " of their bytes is not the one of their values: import both " +
                        "with one --scale, or give sparn-calc the scenes themselves");
        return;
    }
    // A band with no-data is scaled onto 1-255, which puts its 0 at byte 1: a
    // byte's step from proportional, as the README says; farther is an offset.
    const bool quotient = request.operation == CalcOperation::NDVI || request.operation == CalcOperation::RATIO;
    if (quotient && std::fabs(va.offset) > std::fabs(va.scale) * (1 + 1e-9)) {
        notes.push_back("the bytes of " + a + " and " + b + " are not proportional to their values (value = " +
                        number_text(va.offset) + " + " + number_text(va.scale) + " x byte), so the " + what +
                        " of their bytes is not the one of their values: import both with a --scale whose MIN " +
                        "is the stored value of 0, or give sparn-calc the scenes themselves");
    }
}

}  // namespace

void combine_images(const CalcRequest& request, DatImage& first, const DatImage& second, Progress& progress) {
    const auto width = static_cast<size_t>(first.pixels);
    std::vector<uint8_t> line(width);
    for (int y = 0; y < first.lines; ++y) {
        const auto at = static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * width);
        const std::span<uint8_t> a(first.values.data() + at, width);
        const std::span<const uint8_t> b(second.values.data() + at, width);
        combine_line(request, a, b, line);
        std::copy(line.begin(), line.end(), a.begin());
        progress.show(y + 1, first.lines);
    }
}

HostResult run_image_calc(const CalcRequest& request, Progress& progress, std::vector<std::string>& notes) {
    DatImage first;
    DatImage second;
    if (HostResult read = read_dat_image(request.first, first); !read.done()) return about(request.first, read);
    if (HostResult read = read_dat_image(request.second, second); !read.done()) return about(request.second, read);
    if (second.lines != first.lines || second.pixels != first.pixels) {
        return host_failure(formats::FileOutcome::FORMAT_REFUSED,
                            request.second + ": is " + std::to_string(second.pixels) + " x " +
                                std::to_string(second.lines) + " pixels, but " + request.first + " is " +
                                std::to_string(first.pixels) + " x " + std::to_string(first.lines));
    }
    // Either image's no-data makes the result's, kept in a mask image beside it:
    // every byte of a result means something.
    ImageValidity first_valid;
    ImageValidity second_valid;
    if (HostResult read = read_validity_of(request.first, first, first_valid); !read.done()) return read;
    if (HostResult read = read_validity_of(request.second, second, second_valid); !read.done()) return read;
    const bool with_validity = first_valid.known || second_valid.known;
    PendingSidecar sidecar;
    // The mask is put in place with the image and its sidecar, never alone.
    FileReplacement mask;
    if (HostResult prepared =
            prepare_output_sidecar({request.first, request.second}, request.out, "sparn-calc", sidecar, notes,
                                   OutputValues{.keep_units = false,
                                                .no_data = std::nullopt,
                                                .mask = with_validity ? mask_name_for(request.out) : std::string()});
        !prepared.done())
        return prepared;
    {
        // The sidecars were read once above, so a second reading fails only with the file changed meanwhile.
        ImageSidecar first_sidecar;
        ImageSidecar second_sidecar;
        bool found = false;
        if (HostResult read = read_sidecar_of(request.first, first_sidecar, found); !read.done()) return read;
        if (HostResult read = read_sidecar_of(request.second, second_sidecar, found); !read.done()) return read;
        note_byte_values(request, first_sidecar, second_sidecar, notes);
    }
    first.header_text = calc_header_text(request, first.header_text, second.header_text);
    if (with_validity) {
        const std::vector<uint8_t> valid = combine_images_valid(request, first, second, first_valid, second_valid);
        progress.show(first.lines, first.lines);
        if (HostResult written = prepare_mask_image(request.out, first.lines, first.pixels, valid, mask);
            !written.done())
            return written;
        sidecar.join(mask);
    } else {
        combine_images(request, first, second, progress);
    }
    if (HostResult written = write_dat_image(request.out, first, &sidecar); !written.done())
        return about(request.out, written);
    return host_done();
}

}  // namespace hosttools
