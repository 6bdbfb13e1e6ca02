#include "hosttools/dat/image_calc.h"

#include <algorithm>
#include <span>
#include <vector>

#include "hosttools/dat/engine_provenance.h"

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
    PendingSidecar sidecar;
    if (HostResult prepared =
            prepare_output_sidecar({request.first, request.second}, request.out, "sparn-calc", sidecar, notes);
        !prepared.done())
        return prepared;
    first.header_text = calc_header_text(request, first.header_text, second.header_text);
    combine_images(request, first, second, progress);
    if (HostResult written = write_dat_image(request.out, first); !written.done()) return about(request.out, written);
    return sidecar.commit();
}

}  // namespace hosttools
