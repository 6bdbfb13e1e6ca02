// The file filters computed the plain way, pixel by pixel, for checking the
// engines: a 16-bit sum and integer division, nine passes of neighbour exchange,
// and the variance as single-precision steps with a double-precision floor.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engines/line_filters.h"

namespace filters_reference {

enum class Operation { KERNEL, MEDIAN, TEXTURE, SMOOTH };

inline uint8_t kernel_pixel(const filters::Kernel& kernel, const std::array<uint8_t, 9>& values) {
    int16_t s = 0;
    for (size_t i = 0; i < 9; ++i) {
        s = static_cast<int16_t>(s + static_cast<int16_t>(kernel.coefficients[i] * values[i]));
    }
    // -32768 / -1 does not fit 16 bits; its true value clips to 255 anyway.
    const int quotient = (s == -32768 && kernel.divisor == -1) ? 32768 : s / kernel.divisor;
    const int v = quotient + kernel.offset;
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

inline uint8_t median_pixel(std::array<uint8_t, 9> table) {
    for (int pass = 0; pass < 9; ++pass) {
        for (size_t i = 0; i + 1 < 9; ++i) {
            if (table[i] > table[i + 1]) std::swap(table[i], table[i + 1]);
        }
    }
    return table[4];
}

inline uint8_t texture_pixel(const std::array<uint8_t, 9>& values) {
    uint32_t s = 0;
    uint32_t q_sum = 0;
    for (uint8_t v : values) {
        s += v;
        q_sum += uint32_t{v} * v;
    }
    const float m = static_cast<float>(s) / 9.0f;
    const float m2 = m * m;
    const float q = static_cast<float>(q_sum) / 9.0f;
    const auto v = static_cast<int>(std::floor(static_cast<double>(q - m2) + 0.5));
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

inline uint8_t smooth_pixel(const std::array<uint8_t, 9>& values) {
    int sum = 0;
    for (uint8_t v : values) sum += v;
    return static_cast<uint8_t>(sum / 9 + (sum % 9 >= 5 ? 1 : 0));
}

// The whole image of lines x pixels (row after row), filtered: first and last
// line and column unchanged; fewer than 3 lines unchanged.
inline std::vector<uint8_t> filter_image(Operation operation, const filters::Kernel& kernel,
                                         const std::vector<uint8_t>& image, int lines, int pixels) {
    std::vector<uint8_t> out = image;
    const auto at = [&](int l, int p) { return image[static_cast<size_t>(l) * pixels + p]; };
    for (int l = 1; l + 1 < lines; ++l) {
        for (int p = 1; p + 1 < pixels; ++p) {
            std::array<uint8_t, 9> values{};
            for (int r = 0; r < 3; ++r) {
                for (int j = 0; j < 3; ++j) values[static_cast<size_t>(3 * r + j)] = at(l - 1 + r, p - 1 + j);
            }
            uint8_t v = 0;
            switch (operation) {
                case Operation::KERNEL:
                    v = kernel_pixel(kernel, values);
                    break;
                case Operation::MEDIAN:
                    v = median_pixel(values);
                    break;
                case Operation::TEXTURE:
                    v = texture_pixel(values);
                    break;
                case Operation::SMOOTH:
                    v = smooth_pixel(values);
                    break;
            }
            out[static_cast<size_t>(l) * pixels + p] = v;
        }
    }
    return out;
}

// The Roberts cross of the whole image: pixel (l, p) from lines l and l + 1,
// modulo 256; the last line and the last column unchanged.
inline std::vector<uint8_t> gradient_image(const std::vector<uint8_t>& image, int lines, int pixels) {
    std::vector<uint8_t> out = image;
    const auto at = [&](int l, int p) { return static_cast<int>(image[static_cast<size_t>(l) * pixels + p]); };
    for (int l = 0; l + 1 < lines; ++l) {
        for (int p = 0; p + 1 < pixels; ++p) {
            const int sum = std::abs(at(l, p) - at(l + 1, p + 1)) + std::abs(at(l + 1, p) - at(l, p + 1));
            out[static_cast<size_t>(l) * pixels + p] = static_cast<uint8_t>(sum % 256);
        }
    }
    return out;
}

}  // namespace filters_reference
