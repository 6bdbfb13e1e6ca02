// The 3 x 3 filters of line_filters.h on lines that have no-data: beside each
// line a validity line of the same length, nonzero where the pixel is valid
// and 0 where it is no-data. One rule for every tool that filters a scene
// with no-data:
//
// - A no-data centre stays no-data: its output pixel is the centre's input
//   value, and the output's validity is the centre line's, pixel for pixel, so
//   no valid pixel becomes no-data and no no-data pixel becomes valid. The
//   first and last pixel of a line are the centre's, as without no-data.
// - The median, the mean of smoothing and the variance of the texture are
//   taken over the valid pixels of the 3 x 3 window, as GRASS r.neighbors
//   takes them over the non-null cells:
//     median: the middle value of the n valid values in ascending order; for
//       an even n the mean of the two middle ones, a half rounded up;
//     smoothing: the mean of the n valid values rounded to the nearest
//       integer, a half rounded up;
//     texture: the population variance (n Q - S^2) / n^2 of the n valid
//       values, rounded to the nearest integer (a half up) and clipped to 255.
// - The kernel: when its divisor is the sum of its coefficients (every kernel
//   whose divisor and offset derive_divisor_and_offset gives, but for a sum of
//   0), the weighted sum and the divisor are taken over the valid pixels
//   alone, so that the weights are renormalised; the offset is added and the
//   result clipped as without no-data. When the valid coefficients sum to 0,
//   or the divisor is not the sum of the coefficients (an edge kernel, whose
//   divisor 1 and offset 128 centre its results), a window with a no-data
//   pixel keeps the centre's value, as the border keeps it.
// - The Roberts gradient of a 2 x 2 block with a no-data pixel keeps the
//   upper-left pixel's value, as the last pixel of a line keeps it.
//
// Where every pixel of a window is valid the output byte is the plain
// function's, so a line without no-data filters exactly as it does there; the
// plain function does the work, and only windows with a no-data pixel are
// computed again here.
#pragma once

#include <cstdint>
#include <span>

#include "engines/line_filters.h"

namespace filters {

// The no-data rule above for each of line_filters.h's operations; every line
// and validity line has out's length.
void kernel_line_valid(const Kernel& kernel, std::span<const uint8_t> above, std::span<const uint8_t> centre,
                       std::span<const uint8_t> below, std::span<const uint8_t> valid_above,
                       std::span<const uint8_t> valid_centre, std::span<const uint8_t> valid_below,
                       std::span<uint8_t> out);
void median_line_valid(std::span<const uint8_t> above, std::span<const uint8_t> centre, std::span<const uint8_t> below,
                       std::span<const uint8_t> valid_above, std::span<const uint8_t> valid_centre,
                       std::span<const uint8_t> valid_below, std::span<uint8_t> out);
void texture_line_valid(std::span<const uint8_t> above, std::span<const uint8_t> centre, std::span<const uint8_t> below,
                        std::span<const uint8_t> valid_above, std::span<const uint8_t> valid_centre,
                        std::span<const uint8_t> valid_below, std::span<uint8_t> out);
void smooth_line_valid(std::span<const uint8_t> above, std::span<const uint8_t> centre, std::span<const uint8_t> below,
                       std::span<const uint8_t> valid_above, std::span<const uint8_t> valid_centre,
                       std::span<const uint8_t> valid_below, std::span<uint8_t> out);
void gradient_line_valid(std::span<const uint8_t> upper, std::span<const uint8_t> lower,
                         std::span<const uint8_t> valid_upper, std::span<const uint8_t> valid_lower,
                         std::span<uint8_t> out);

// Whether a kernel's divisor is the sum of its coefficients (the sum kept in
// 16 bits as the divisor is), so that its weights renormalise over the valid
// pixels of a window.
bool kernel_renormalises(const Kernel& kernel);

}  // namespace filters
