/*
 * Combines two lines of bytes pixel by pixel and writes the result over one of the inputs: the
 * numerator for the ratio, the second line for the mask, NDVI and arithmetic. The input that sets
 * the loop's length must not be longer than the other, which only an assert checks. ratio_scaling
 * comes before ratio_line, since it turns two box corners into the gain and offset applied there.
 */
#include "engines/line_combinations.h"

#include <cassert>

namespace multi {

namespace {

constexpr int ORIGIN_COLUMN = 190;
constexpr int ORIGIN_ROW = 287;
constexpr float FULL_SCALE = 255.0f;

// A value computed in extended precision, truncated toward zero and clipped on
// its whole size, not on the bits an integer of some width would keep.
uint8_t clip_truncated(long double v) {
    if (!(v < 256.0L)) return 255;  // also NaN
    if (v <= -1.0L) return 0;
    // Both bounds are tested before this cast because converting a value outside int's range is
    // undefined; -0.7 gets here and becomes 0.
    const auto whole = static_cast<int>(v);
    return whole < 0 ? uint8_t{0} : static_cast<uint8_t>(whole);
}

}  // namespace

void mask_line(std::span<const uint8_t> mask, std::span<uint8_t> second, uint8_t low, uint8_t high) {
    assert(mask.size() <= second.size() && "both lines hold the selected pixels");
    for (size_t k = 0; k < mask.size(); ++k) {
        // Values equal to low or high are kept; with low above high every pixel is zeroed.
        if (mask[k] < low || mask[k] > high) second[k] = 0;
    }
}

RatioScaling ratio_scaling(int x1, int y1, int x2, int y2) {
    assert(x1 > ORIGIN_COLUMN && x2 > ORIGIN_COLUMN && "the box lies right of the plot origin");
    const auto s1 = static_cast<float>(static_cast<double>(ORIGIN_ROW - y1) / static_cast<double>(x1 - ORIGIN_COLUMN));
    const auto s2 = static_cast<float>(static_cast<double>(ORIGIN_ROW - y2) / static_cast<double>(x2 - ORIGIN_COLUMN));
    RatioScaling scaling;
    // Corners (200, 87) and (290, 187) give slopes 200 / 10 = 20 and 100 / 100 = 1, so the gain is
    // 255 / 19, about 13.42.
    scaling.gain = static_cast<float>(static_cast<double>(FULL_SCALE) / static_cast<double>(s1 - s2));
    // Lines that lie close together would stretch the ratios beyond use.
    if (scaling.gain > FULL_SCALE) scaling.gain = FULL_SCALE;
    // Uses the gain after the cap, so a ratio of s2 still maps to 0.
    scaling.offset = -(scaling.gain * s2);
    return scaling;
}

void ratio_line(std::span<uint8_t> numerator, std::span<const uint8_t> denominator, const RatioScaling& scaling) {
    assert(numerator.size() <= denominator.size() && "both lines hold the selected pixels");
    for (size_t k = 0; k < numerator.size(); ++k) {
        if (denominator[k] == 0) {
            numerator[k] = 255;
            continue;
        }
        const float ratio = static_cast<float>(numerator[k]) / static_cast<float>(denominator[k]);
        const long double v = static_cast<long double>(scaling.gain) * ratio + scaling.offset;
        numerator[k] = clip_truncated(v);
    }
}

void ndvi_line(std::span<const uint8_t> first, std::span<uint8_t> second) {
    assert(first.size() <= second.size() && "both lines hold the selected pixels");
    for (size_t k = 0; k < first.size(); ++k) {
        const int file1 = first[k];
        const int file2 = second[k];
        const int sum = file1 + file2;
        if (sum == 0) {
            second[k] = 255;
            continue;
        }
        // The pair 150 and 50 gives 256 x 100 / 200 = 128; swapped, it gives -128, which clips to
        // 0.
        const double v = 256.0 * static_cast<double>(file1 - file2) / static_cast<double>(sum);
        second[k] = clip_truncated(v);
    }
}

void arithmetic_line(std::span<const uint8_t> first, std::span<uint8_t> second, const Coefficients& coefficients) {
    assert(first.size() <= second.size() && "both lines hold the selected pixels");
    const auto a = static_cast<float>(coefficients.a);
    const auto b = static_cast<float>(coefficients.b);
    // The half added to c rounds non-negative sums to the nearest integer, halves up.
    const auto c = static_cast<float>(coefficients.c + 0.5);
    for (size_t k = 0; k < first.size(); ++k) {
        const long double v = static_cast<long double>(a) * first[k] + static_cast<long double>(b) * second[k] + c;
        second[k] = clip_truncated(v);
    }
}

}  // namespace multi
