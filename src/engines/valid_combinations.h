// The two-image operations of line_combinations.h on images that have no-data,
// and NDVI, ratio and mask on real values (any data type through its scale and
// offset) instead of bytes. One rule for every tool:
//
// - Beside each line a validity line of the same length, nonzero where the
//   pixel is valid and 0 where it is no-data. A result pixel is no-data when
//   either input pixel at its position is no-data: the functions write its
//   validity into valid_out (255 valid, 0 no-data, GDAL's mask values). The
//   bytes of the operations on bytes are the plain operation's at every pixel,
//   so that a result is the workbench's byte for byte; at a no-data pixel that
//   byte means nothing. The operations on real values write 0 there.
// - On real values the results are mapped onto the workbench's bytes exactly
//   as the workbench maps 8-bit values: the same formulas, the same
//   truncation and clipping. For real values that are whole numbers from 0 to
//   255 every byte is the byte operation's.
#pragma once

#include <cstdint>
#include <span>

#include "engines/line_combinations.h"

namespace multi {

// valid_out[k] := 255 where valid_first[k] and valid_second[k] are both nonzero, else 0.
void combine_validity(std::span<const uint8_t> valid_first, std::span<const uint8_t> valid_second,
                      std::span<uint8_t> valid_out);

// The operations of line_combinations.h, and the validity of their results.
void mask_line_valid(std::span<const uint8_t> mask, std::span<uint8_t> second, uint8_t low, uint8_t high,
                     std::span<const uint8_t> valid_mask, std::span<const uint8_t> valid_second,
                     std::span<uint8_t> valid_out);
void ratio_line_valid(std::span<uint8_t> numerator, std::span<const uint8_t> denominator, const RatioScaling& scaling,
                      std::span<const uint8_t> valid_numerator, std::span<const uint8_t> valid_denominator,
                      std::span<uint8_t> valid_out);
void ndvi_line_valid(std::span<const uint8_t> first, std::span<uint8_t> second, std::span<const uint8_t> valid_first,
                     std::span<const uint8_t> valid_second, std::span<uint8_t> valid_out);
void arithmetic_line_valid(std::span<const uint8_t> first, std::span<uint8_t> second, const Coefficients& coefficients,
                           std::span<const uint8_t> valid_first, std::span<const uint8_t> valid_second,
                           std::span<uint8_t> valid_out);

// The NDVI of two real values on the workbench's bytes: 256 (first - second) /
// (first + second) in double precision, truncated toward zero and clipped to
// 0 ... 255 (a negative NDVI is 0); a sum of 0 gives 255, as both 0 do on bytes.
uint8_t ndvi_value(double first, double second);
// The scaled ratio numerator / denominator in single precision, as the
// workbench computes it, truncated and clipped to 0 ... 255; a denominator of 0 gives 255.
uint8_t ratio_value(double numerator, double denominator, const RatioScaling& scaling);

// out[k] := the operation over the real values at k, 0 where either is no-data
// (valid_out says which). A NaN counts as no-data whatever its validity says.
void ndvi_values_line(std::span<const double> first, std::span<const double> second,
                      std::span<const uint8_t> valid_first, std::span<const uint8_t> valid_second,
                      std::span<uint8_t> out, std::span<uint8_t> valid_out);
void ratio_values_line(std::span<const double> numerator, std::span<const double> denominator,
                       const RatioScaling& scaling, std::span<const uint8_t> valid_numerator,
                       std::span<const uint8_t> valid_denominator, std::span<uint8_t> out,
                       std::span<uint8_t> valid_out);
// out[k] := second[k] where low <= mask[k] <= high (mask in its real values),
// else 0; 0 where either is no-data.
void mask_values_line(std::span<const double> mask, std::span<const uint8_t> second, double low, double high,
                      std::span<const uint8_t> valid_mask, std::span<const uint8_t> valid_second,
                      std::span<uint8_t> out, std::span<uint8_t> valid_out);

}  // namespace multi
