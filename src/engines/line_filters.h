// The 3 x 3 operations of the file filters, one output line at a time, over
// plain byte lines: nothing here knows the PC, the screen or a file.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace filters {

// The 3 x 3 kernel: c1 ... c9 in reading order (c1-c3 the line above), the
// divisor and the offset. The divisor is never 0.
struct Kernel {
    std::array<int16_t, 9> coefficients{1, 2, 3, 4, 5, 6, 7, 8, 9};
    int16_t divisor = 45;
    int16_t offset = 0;
};

// Divisor and offset of coefficients: their sum, offset 0; a sum of 0 gives
// divisor 1 and offset 128, so that an edge kernel centres its results.
void derive_divisor_and_offset(Kernel& kernel);

// Each computes out from the line above, the centre line and the line below,
// all of the same length: the first and last pixel are the centre line's, every
// other pixel x is the operation over columns x - 1 ... x + 1.
//
// The kernel's weighted sum is kept in 16 bits (it wraps), divided by the
// divisor truncating toward zero, the offset added and the result clipped to
// 0 ... 255.
void kernel_line(const Kernel& kernel, std::span<const uint8_t> above, std::span<const uint8_t> centre,
                 std::span<const uint8_t> below, std::span<uint8_t> out);
// The fifth of the nine values in ascending order.
void median_line(std::span<const uint8_t> above, std::span<const uint8_t> centre, std::span<const uint8_t> below,
                 std::span<uint8_t> out);
// The population variance of the nine values in single precision, rounded and
// clipped to 0 ... 255.
void texture_line(std::span<const uint8_t> above, std::span<const uint8_t> centre, std::span<const uint8_t> below,
                  std::span<uint8_t> out);
// "Smooth.": the mean of the nine values rounded to the nearest integer (the
// remainder of the division by 9 decides; halves cannot occur).
void smooth_line(std::span<const uint8_t> above, std::span<const uint8_t> centre, std::span<const uint8_t> below,
                 std::span<uint8_t> out);

// "Gradients." from a line and the one below it, both of the output's length:
// out[x] = |upper[x] - lower[x + 1]| + |lower[x] - upper[x + 1]| modulo 256 (the
// Roberts cross, up to 510 and not clipped); the last pixel is upper's.
void gradient_line(std::span<const uint8_t> upper, std::span<const uint8_t> lower, std::span<uint8_t> out);

}  // namespace filters
