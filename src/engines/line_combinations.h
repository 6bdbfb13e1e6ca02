// The per-line arithmetic of the two-image operations, over plain byte spans.
// Nothing here touches the PC, the screen or a file, so that a host tool can
// run the same computations over whole files.
#pragma once

#include <cstdint>
#include <span>

namespace multi {

// second[k] := 0 where mask[k] lies below low or above high; the rest keep the second image.
void mask_line(std::span<const uint8_t> mask, std::span<uint8_t> second, uint8_t low, uint8_t high);

// The linear scaling of a ratio: output = gain * ratio + offset.
struct RatioScaling {
    float gain = 0.0f;
    float offset = 0.0f;
};

// The two corners of the box on the ratio scattergram (x a pixel column, y a
// row index) each define a line through the plot origin; the line through the
// upper-left corner maps to 255, the one through the lower-right corner to 0.
// Callers keep both columns right of the origin column 190.
RatioScaling ratio_scaling(int x1, int y1, int x2, int y2);

// numerator[k] := the scaled ratio numerator[k] / denominator[k], clipped to
// 0 ... 255; a zero denominator gives 255.
void ratio_line(std::span<uint8_t> numerator, std::span<const uint8_t> denominator, const RatioScaling& scaling);

// second[k] := 256 * (first[k] - second[k]) / (first[k] + second[k]), clipped to
// 0 ... 255; where both are 0 the result is 255.
void ndvi_line(std::span<const uint8_t> first, std::span<uint8_t> second);

struct Coefficients {
    double a = 1.0;
    double b = 2.0;
    double c = 3.0;
};

// second[k] := a * first[k] + b * second[k] + c, rounded half up and clipped to 0 ... 255.
void arithmetic_line(std::span<const uint8_t> first, std::span<uint8_t> second, const Coefficients& coefficients);

}  // namespace multi
