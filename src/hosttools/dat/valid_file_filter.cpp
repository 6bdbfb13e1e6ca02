/*
 * Filters a whole image while leaving its no-data pixels out, and puts the result, its mask and
 * its sidecar in place together. The run reads the image, then its sidecar, then the validity,
 * which is worked out from the first two. It prepares the sidecar and the mask under temporary
 * names before the image is written, so a failure up to there replaces nothing. The line loop
 * knows nothing of files: it works on a band of lines and keeps no state between calls.
 */
#include "hosttools/dat/valid_file_filter.h"

#include <algorithm>

#include "engines/valid_filters.h"
#include "hosttools/dat/engine_provenance.h"
#include "hosttools/dat/filter_quantity.h"
#include "hosttools/files/dat_image.h"
#include "hosttools/files/image_validity.h"

namespace hosttools {

void filter_lines_valid(const FilterRequest& request, int pixels, int lines, std::span<const uint8_t> values,
                        std::span<const uint8_t> validity, int input_first, int first, int end,
                        std::span<uint8_t> out) {
    const auto width = static_cast<size_t>(pixels);
    const auto row = [&](std::span<const uint8_t> plane, int y) {
        return plane.subspan(static_cast<size_t>(y - input_first) * width, width);
    };
    const bool gradient = request.filter == FileFilter::GRADIENT;
    for (int y = first; y < end; ++y) {
        const std::span<uint8_t> line = out.subspan(static_cast<size_t>(y - first) * width, width);
        const bool kept = gradient ? y + 1 >= lines : (y == 0 || y + 1 >= lines || lines < 3);
        if (kept) {
            const auto centre = row(values, y);
            std::copy(centre.begin(), centre.end(), line.begin());
            continue;
        }
        // Handled before the rows for the switch are taken, because at y = 0 there is no line
        // above to take.
        if (gradient) {
            filters::gradient_line_valid(row(values, y), row(values, y + 1), row(validity, y), row(validity, y + 1),
                                         line);
            continue;
        }
        const auto above = row(values, y - 1);
        const auto centre = row(values, y);
        const auto below = row(values, y + 1);
        const auto valid_above = row(validity, y - 1);
        const auto valid_centre = row(validity, y);
        const auto valid_below = row(validity, y + 1);
        switch (request.filter) {
            case FileFilter::KERNEL_3X3:
                filters::kernel_line_valid(request.kernel, above, centre, below, valid_above, valid_centre, valid_below,
                                           line);
                break;
            case FileFilter::MEDIAN:
                filters::median_line_valid(above, centre, below, valid_above, valid_centre, valid_below, line);
                break;
            case FileFilter::TEXTURE:
                filters::texture_line_valid(above, centre, below, valid_above, valid_centre, valid_below, line);
                break;
            case FileFilter::SMOOTH:
                filters::smooth_line_valid(above, centre, below, valid_above, valid_centre, valid_below, line);
                break;
            case FileFilter::GRADIENT:
                break;
        }
    }
}

HostResult run_valid_file_filter(const FilterRequest& request, std::vector<std::string>& notes) {
    DatImage image;
    if (HostResult read = read_dat_image(request.in, image); !read.done()) return about(request.in, read);
    ImageSidecar input_sidecar;
    bool found = false;
    if (HostResult read = read_sidecar_of(request.in, input_sidecar, found); !read.done()) return read;
    ImageValidity validity;
    if (HostResult read = read_image_validity(request.in, image, input_sidecar, validity); !read.done()) return read;
    // The output's no-data is the input's, pixel for pixel: in its mask, and in
    // its no-data byte where its values leave that free.
    OutputValues values;
    // Settled before the sidecar is prepared, since both the sidecar and the header text below
    // depend on it.
    values.keep_units = filter_keeps_quantity(request);
    values.mask = mask_name_for(request.out);
    if (const auto free = free_no_data_value(
            request, input_sidecar.no_data ? std::optional<double>(*input_sidecar.no_data) : std::nullopt))
        values.no_data = static_cast<int>(*free);
    PendingSidecar sidecar;
    if (HostResult prepared = prepare_output_sidecar({request.in}, request.out, "sparn-filter", sidecar, notes, values);
        !prepared.done())
        return prepared;
    DatImage out = image;
    out.header_text = filter_header_text(request, image.header_text, input_sidecar.has_units && !values.keep_units);
    filter_lines_valid(request, image.pixels, image.lines, image.values, validity.valid, 0, 0, image.lines, out.values);
    // The mask is put in place with the image and its sidecar, never alone.
    FileReplacement mask;
    if (HostResult written = prepare_mask_image(request.out, image.lines, image.pixels, validity.valid, mask);
        !written.done())
        return written;
    // Only the address of mask is kept, so mask must stay alive until write_dat_image has
    // committed.
    sidecar.join(mask);
    if (HostResult written = write_dat_image(request.out, out, &sidecar); !written.done())
        return about(request.out, written);
    return host_done();
}

}  // namespace hosttools
