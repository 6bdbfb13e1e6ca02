/*
 * Adds no-data handling to the two-image operations, by two routes. The byte functions run the
 * plain operation over every pixel without looking at validity, then let combine_validity fill the
 * validity line. The functions on real values decide validity first and compute a byte only where
 * it holds, writing 0 elsewhere. Both routes must clip and round alike, or whole numbers from 0 to
 * 255 would give different bytes on each.
 */
#include "engines/valid_combinations.h"

#include <cassert>
#include <cmath>

namespace multi {

namespace {

// As the byte operations clip: truncated toward zero, clipped on the whole
// size of the value; NaN is 255.
uint8_t clip_truncated(long double v) {
    // Written as a negated comparison so that NaN, which fails every ordering test, leaves here
    // with infinity and never reaches the cast to int. A value of 255.9 passes and truncates to
    // 255.
    if (!(v < 256.0L)) return 255;
    if (v <= -1.0L) return 0;
    const auto whole = static_cast<int>(v);
    return whole < 0 ? uint8_t{0} : static_cast<uint8_t>(whole);
}

void check_lengths(size_t n, std::span<const uint8_t> valid_first, std::span<const uint8_t> valid_second,
                   std::span<uint8_t> valid_out) {
    // The byte functions later cut valid_out to n pixels with first(n), which is undefined on a
    // shorter span. The casts to void keep the parameters used when NDEBUG removes the assert.
    assert(valid_first.size() >= n && valid_second.size() >= n && valid_out.size() >= n &&
           "every validity line holds the line's pixels");
    (void)n;
    (void)valid_first;
    (void)valid_second;
    (void)valid_out;
}

}  // namespace

void combine_validity(std::span<const uint8_t> valid_first, std::span<const uint8_t> valid_second,
                      std::span<uint8_t> valid_out) {
    assert(valid_first.size() >= valid_out.size() && valid_second.size() >= valid_out.size() &&
           "both validity lines hold the output's pixels");
    // The output's length sets the loop, so callers pass a span cut to their line. Any nonzero
    // validity counts: 1 and 7 give 255, 7 and 0 give 0.
    for (size_t k = 0; k < valid_out.size(); ++k)
        valid_out[k] = valid_first[k] != 0 && valid_second[k] != 0 ? uint8_t{255} : uint8_t{0};
}

void mask_line_valid(std::span<const uint8_t> mask, std::span<uint8_t> second, uint8_t low, uint8_t high,
                     std::span<const uint8_t> valid_mask, std::span<const uint8_t> valid_second,
                     std::span<uint8_t> valid_out) {
    check_lengths(mask.size(), valid_mask, valid_second, valid_out);
    // Overwrites second even where a pixel is no-data. A pixel outside low ... high becomes 0 but
    // stays valid, so only valid_out tells a masked pixel from no-data.
    mask_line(mask, second, low, high);
    combine_validity(valid_mask, valid_second, valid_out.first(mask.size()));
}

void ratio_line_valid(std::span<uint8_t> numerator, std::span<const uint8_t> denominator, const RatioScaling& scaling,
                      std::span<const uint8_t> valid_numerator, std::span<const uint8_t> valid_denominator,
                      std::span<uint8_t> valid_out) {
    check_lengths(numerator.size(), valid_numerator, valid_denominator, valid_out);
    ratio_line(numerator, denominator, scaling);
    // A zero denominator does not make a pixel no-data: its byte is 255 and its validity depends
    // on the two validity lines alone.
    combine_validity(valid_numerator, valid_denominator, valid_out.first(numerator.size()));
}

void ndvi_line_valid(std::span<const uint8_t> first, std::span<uint8_t> second, std::span<const uint8_t> valid_first,
                     std::span<const uint8_t> valid_second, std::span<uint8_t> valid_out) {
    check_lengths(first.size(), valid_first, valid_second, valid_out);
    ndvi_line(first, second);
    // Entries of valid_out past the end of first are left as they were.
    combine_validity(valid_first, valid_second, valid_out.first(first.size()));
}

void arithmetic_line_valid(std::span<const uint8_t> first, std::span<uint8_t> second, const Coefficients& coefficients,
                           std::span<const uint8_t> valid_first, std::span<const uint8_t> valid_second,
                           std::span<uint8_t> valid_out) {
    check_lengths(first.size(), valid_first, valid_second, valid_out);
    arithmetic_line(first, second, coefficients);
    combine_validity(valid_first, valid_second, valid_out.first(first.size()));
}

uint8_t ndvi_value(double first, double second) {
    const double sum = first + second;
    // Tested before the division; real values also get here with opposite signs, as 5 and -5 do.
    // Otherwise 3 and 1 give 256 x 2 / 4 = 128.
    if (sum == 0.0) return 255;
    return clip_truncated(256.0 * (first - second) / sum);
}

uint8_t ratio_value(double numerator, double denominator, const RatioScaling& scaling) {
    if (denominator == 0.0) return 255;
    // Both operands are narrowed before dividing, as ratio_line does with bytes. Whole numbers
    // from 0 to 255 are exact in float, so the quotient and the final byte agree with the byte
    // operation.
    const float ratio = static_cast<float>(numerator) / static_cast<float>(denominator);
    return clip_truncated(static_cast<long double>(scaling.gain) * ratio + scaling.offset);
}

namespace {

// Applies value(first, second) at every pixel where both are valid and neither is NaN.
template <typename Value>
void values_line(std::span<const double> first, std::span<const double> second, std::span<const uint8_t> valid_first,
                 std::span<const uint8_t> valid_second, std::span<uint8_t> out, std::span<uint8_t> valid_out,
                 Value value) {
    assert(second.size() >= first.size() && out.size() >= first.size() && "every line holds the first's pixels");
    check_lengths(first.size(), valid_first, valid_second, valid_out);
    for (size_t k = 0; k < first.size(); ++k) {
        // Without the NaN tests a missing value would pass as valid and be clipped to 255.
        const bool valid =
            valid_first[k] != 0 && valid_second[k] != 0 && !std::isnan(first[k]) && !std::isnan(second[k]);
        valid_out[k] = valid ? uint8_t{255} : uint8_t{0};
        // value receives the index k, not the two pixels, and is called only for valid ones, so
        // the callbacks need no NaN check of their own.
        out[k] = valid ? value(k) : uint8_t{0};
    }
}

}  // namespace

void ndvi_values_line(std::span<const double> first, std::span<const double> second,
                      std::span<const uint8_t> valid_first, std::span<const uint8_t> valid_second,
                      std::span<uint8_t> out, std::span<uint8_t> valid_out) {
    values_line(first, second, valid_first, valid_second, out, valid_out,
                [&](size_t k) { return ndvi_value(first[k], second[k]); });
}

void ratio_values_line(std::span<const double> numerator, std::span<const double> denominator,
                       const RatioScaling& scaling, std::span<const uint8_t> valid_numerator,
                       std::span<const uint8_t> valid_denominator, std::span<uint8_t> out,
                       std::span<uint8_t> valid_out) {
    values_line(numerator, denominator, valid_numerator, valid_denominator, out, valid_out,
                [&](size_t k) { return ratio_value(numerator[k], denominator[k], scaling); });
}

void mask_values_line(std::span<const double> mask, std::span<const uint8_t> second, double low, double high,
                      std::span<const uint8_t> valid_mask, std::span<const uint8_t> valid_second,
                      std::span<uint8_t> out, std::span<uint8_t> valid_out) {
    assert(second.size() >= mask.size() && out.size() >= mask.size() && "every line holds the mask's pixels");
    check_lengths(mask.size(), valid_mask, valid_second, valid_out);
    for (size_t k = 0; k < mask.size(); ++k) {
        // Only the mask can hold NaN, since second is a line of bytes.
        const bool valid = valid_mask[k] != 0 && valid_second[k] != 0 && !std::isnan(mask[k]);
        valid_out[k] = valid ? uint8_t{255} : uint8_t{0};
        // Both bounds are inclusive. With low 0.2 and high 0.5, a mask value of 0.3 copies
        // second[k], while 0.6 gives 0 with validity 255. Unlike mask_line_valid, this leaves
        // second unchanged and writes to out.
        out[k] = valid && mask[k] >= low && mask[k] <= high ? second[k] : uint8_t{0};
    }
}

}  // namespace multi
