/*
 * Checks the line filters along two routes. Small hand-worked cases lay nine values out as three
 * short lines, run one operation and look at the middle pixel. Larger cases feed a whole image
 * through filter_lines or filter_line_pairs with in-memory callbacks and compare every output byte
 * with the plain implementation in filters_reference. Random images and kernels come from fixed
 * seeds, so a failure repeats on the next run. The remaining tests cover rounding and 16-bit
 * wrapping over whole ranges of sums, and the ring's handling of short images and progress calls.
 */
#include "engines/line_filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engines/filter_ring.h"
#include "filter_files.h"
#include "scalar_reference.h"

namespace {

using filters::Kernel;
using Bytes = std::vector<uint8_t>;
using Neighbourhood = std::array<uint8_t, 9>;

// A 3 x 3 image whose middle pixel is the operation over values (reading order).
Bytes middle_of(const Neighbourhood& values,
                const std::function<void(const Bytes&, const Bytes&, const Bytes&, Bytes&)>& op) {
    // The nine values split into indexes 0-2, 3-5 and 6-8. With three pixels per line only index 1
    // has neighbours on both sides, so that is the one output with a full neighbourhood.
    const Bytes above(values.begin(), values.begin() + 3);
    const Bytes centre(values.begin() + 3, values.begin() + 6);
    const Bytes below(values.begin() + 6, values.end());
    Bytes out(3, 0);
    op(above, centre, below, out);
    return out;
}

// The trailing [1] picks the middle pixel out of the three returned; the outer two are border
// pixels and say nothing about the kernel.
uint8_t kernel_result(const Kernel& kernel, const Neighbourhood& values) {
    return middle_of(values, [&](const Bytes& a, const Bytes& c, const Bytes& b, Bytes& o) {
        filters::kernel_line(kernel, a, c, b, o);
    })[1];
}

uint8_t median_result(const Neighbourhood& values) {
    return middle_of(
        values, [](const Bytes& a, const Bytes& c, const Bytes& b, Bytes& o) { filters::median_line(a, c, b, o); })[1];
}

uint8_t texture_result(const Neighbourhood& values) {
    return middle_of(
        values, [](const Bytes& a, const Bytes& c, const Bytes& b, Bytes& o) { filters::texture_line(a, c, b, o); })[1];
}

// One kernel with the divisor and offset that must be derived from its coefficients alone.
struct DivisorCase {
    std::array<int16_t, 9> coefficients;
    int16_t divisor;
    int16_t offset;
};

// A sum of 45 gives divisor 45 and offset 0, while a sum of 0 gives divisor 1 and offset 128. The
// identity kernel also ends at divisor 1, but through a real sum of 1, so its offset must stay 0.
// A negative sum is used as it is: four times -1 gives -4.
TEST(KernelRule, TheSumIsTheDivisorUnlessItIsZero) {
    const DivisorCase cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 45, 0},          {{-1, 0, 1, -2, 0, 2, -1, 0, 1}, 1, 128},
        {{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 128}, {{0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 0},
        {{-1, -1, -1, 0, 0, 0, 0, 0, -1}, -4, 0},      {{999, 999, 999, 999, 999, 999, 999, 999, 999}, 8991, 0},
    };
    for (const DivisorCase& c : cases) {
        // Divisor 0 is a value no case expects, so a rule that left the field untouched would fail
        // on each of them.
        Kernel kernel{c.coefficients, 0, 0};
        filters::derive_divisor_and_offset(kernel);
        EXPECT_EQ(kernel.divisor, c.divisor) << c.coefficients[0];
        EXPECT_EQ(kernel.offset, c.offset) << c.coefficients[0];
    }
}

// The kernel is written as coefficients, divisor, offset, and the values in reading order, so the
// fifth entry of both lists is the centre.
struct KernelCase {
    const char* what;
    Kernel kernel;
    Neighbourhood values;
    uint8_t expected;
};

TEST(KernelLine, WeightedSumDividedOffsetAndClipped) {
    // The arithmetic order matters: products and sum wrap to 16 bits, the division truncates, the
    // offset is added, and clipping to 0 ... 255 comes last. Flat 50s under the edge kernel sum to
    // 0 and give 128; a lone centre of 20 gives 160 + 128 = 288, clipped to 255. The quotient
    // itself must not wrap: -32768 / -1 is 32,768, which clips to 255, and adding an offset of
    // -32768 to it gives exactly 0.
    const KernelCase cases[] = {
        {"identity", {{0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 0}, {9, 8, 7, 6, 77, 4, 3, 2, 1}, 77},
        {"1...9 over 45", {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 45, 0}, {10, 10, 10, 10, 10, 10, 10, 10, 10}, 10},
        {"1...9 truncates", {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 45, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 5}, 1},        // 45/45
        {"1...9 truncates below", {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 45, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 4}, 0},  // 36/45
        {"edges, flat", {{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 128}, {50, 50, 50, 50, 50, 50, 50, 50, 50}, 128},
        {"edges, clipped high", {{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 128}, {0, 0, 0, 0, 20, 0, 0, 0, 0}, 255},
        {"edges, below the middle", {{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 128}, {0, 0, 20, 0, 0, 0, 0, 0, 0}, 108},
        {"edges, below 0", {{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 128}, {90, 90, 90, 0, 0, 0, 0, 0, 0}, 0},
        // -7 / 2 is -3 (toward zero), not -4; the offset shows it.
        {"-7 / 2 toward zero", {{0, 0, 0, 0, -7, 0, 0, 0, 0}, 2, 10}, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 7},
        {"7 / -2 toward zero", {{0, 0, 0, 0, 7, 0, 0, 0, 0}, -2, 10}, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 7},
        // 9 x 200 x 255 = 459,000 wraps to 248 in 16 bits.
        {"the sum wraps",
         {{200, 200, 200, 200, 200, 200, 200, 200, 200}, 1, 0},
         {255, 255, 255, 255, 255, 255, 255, 255, 255},
         248},
        // 255 x 129 = 32,895 wraps to -32,641: negative, so 0.
        {"a product wraps", {{0, 0, 0, 0, 129, 0, 0, 0, 0}, 1, 0}, {0, 0, 0, 0, 255, 0, 0, 0, 0}, 0},
        {"-32768 / -1", {{0, 0, 0, 0, -32768, 0, 0, 0, 0}, -1, 0}, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 255},
        {"-32768 / -1 with an offset", {{0, 0, 0, 0, -32768, 0, 0, 0, 0}, -1, -32768}, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 0},
    };
    for (const KernelCase& c : cases) {
        EXPECT_EQ(kernel_result(c.kernel, c.values), c.expected) << c.what;
    }
}

// The extremes sit on the edge of a majority: four 0s and five 255s put a 255 in fifth place, and
// one swap would change the answer. The same holds for four 7s against five 200s. The permuted 1
// ... 9 cases show that position in the neighbourhood has no influence.
TEST(MedianLine, TheFifthOfNine) {
    const std::pair<Neighbourhood, uint8_t> cases[] = {
        {{0, 0, 0, 0, 255, 255, 255, 255, 255}, 255},
        {{255, 255, 255, 255, 0, 0, 0, 0, 0}, 0},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 5},
        {{9, 8, 7, 6, 5, 4, 3, 2, 1}, 5},
        {{5, 9, 1, 7, 3, 8, 2, 6, 4}, 5},
        {{200, 7, 7, 7, 200, 200, 7, 200, 200}, 200},
        {{30, 30, 30, 30, 30, 30, 30, 30, 30}, 30},
    };
    // The cast to int makes the message show a number, since a uint8_t would be streamed as a
    // character.
    for (const auto& [values, expected] : cases) EXPECT_EQ(median_result(values), expected) << int(values[0]);
}

// Variance here is the mean of the squares minus the square of the mean. For five 10s and four 40s
// the sum is 210 and the squares add up to 6,900, so 6,900 / 9 - (210 / 9)^2 = 766.7 - 544.4 =
// 222.2. Results past 255 are clipped instead of wrapping.
TEST(TextureLine, TheRoundedVarianceClipped) {
    const std::pair<Neighbourhood, uint8_t> cases[] = {
        {{77, 77, 77, 77, 77, 77, 77, 77, 77}, 0},
        {{0, 0, 0, 0, 0, 255, 255, 255, 255}, 255},  // about 16,055.6
        {{0, 0, 0, 0, 0, 0, 0, 0, 9}, 8},            // 9 - 1
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 7},            // 31.67 - 25 = 6.67
        {{0, 0, 0, 0, 0, 0, 0, 0, 3}, 1},            // 1 - 1/9
        {{0, 0, 0, 0, 0, 0, 0, 0, 1}, 0},            // 1/9 - 1/81
        {{250, 250, 250, 250, 250, 250, 250, 250, 251}, 0},
        {{10, 40, 10, 40, 10, 40, 10, 40, 10}, 222},  // 222.2
    };
    for (const auto& [values, expected] : cases) EXPECT_EQ(texture_result(values), expected) << int(values[8]);
}

TEST(LineOperations, TheFirstAndLastPixelAreTheCentreLines) {
    // The end pixels of the three lines all differ, so an end value taken from the line above or
    // below cannot pass for the centre's 17 or 18.
    const Bytes above{200, 1, 2, 3, 4, 201};
    const Bytes centre{17, 90, 91, 92, 93, 18};
    const Bytes below{202, 5, 6, 7, 8, 203};
    Bytes out(6, 0);
    for (int op = 0; op < 3; ++op) {
        if (op == 0) filters::kernel_line(Kernel{}, above, centre, below, out);
        if (op == 1) filters::median_line(above, centre, below, out);
        if (op == 2) filters::texture_line(above, centre, below, out);
        EXPECT_EQ(out.front(), 17) << op;
        EXPECT_EQ(out.back(), 18) << op;
    }
    // Lines of one and two pixels are the centre line.
    for (size_t width : {size_t{1}, size_t{2}}) {
        // The three lines hold 1, 50 and 3. A true median over them would be 3, so getting 50 back
        // shows that no filtering took place.
        Bytes a(width, 1), c(width, 50), b(width, 3), o(width, 0);
        filters::median_line(a, c, b, o);
        EXPECT_EQ(o, c);
    }
}

// Runs an operation over a whole image held in memory through the ring.
Bytes through_ring(const filters::LineOperation& operation, const Bytes& image, int lines, int pixels) {
    // The callbacks capture these locals by reference, which holds because filter_lines is done
    // with them before the function returns.
    Bytes out;
    size_t read_at = 0;
    // read_line hands out the image strictly in order, so the ring must ask for each line once and
    // from the top. Requests past the end yield 0 instead of reading outside the vector. Output
    // lines are appended in the order written, which makes a swapped, missing or doubled line show
    // up as a difference.
    filters::LineStreams streams{
        .read_line =
            [&](std::span<uint8_t> line) {
                for (auto& b : line) b = read_at < image.size() ? image[read_at++] : 0;
            },
        .write_line = [&](std::span<const uint8_t> line) { out.insert(out.end(), line.begin(), line.end()); },
        .before_line = {},
        .keep_going = {},
    };
    filters::filter_lines(operation, lines, pixels, streams);
    return out;
}

TEST(LineOperations, EqualTheScalarFiltersOnRandomImagesOfOddWidths) {
    std::mt19937 random(99);
    // Many widths lie just beside a power of two, such as 255, 257, 258 and 259. Code that works
    // through a line in blocks has leftovers of different lengths there.
    const int widths[] = {3, 4, 5, 17, 31, 65, 66, 67, 130, 255, 257, 258, 259, 511, 513, 1023, 1024};
    for (int width : widths) {
        const int lines = 7;
        const Bytes image = filters_test::random_pixels(lines, width, static_cast<uint32_t>(width));
        Kernel kernel;
        // The inner cast to int comes before the subtraction because the generator returns an
        // unsigned type, where 5 - 1000 would wrap to a huge value. Coefficients end up in -1000
        // ... 1000.
        for (auto& c : kernel.coefficients) c = static_cast<int16_t>(static_cast<int>(random() % 2001) - 1000);
        kernel.divisor = static_cast<int16_t>(static_cast<int>(random() % 601) - 300);
        // The draw covers -300 ... 300, and 0 cannot be divided by, so it is replaced.
        if (kernel.divisor == 0) kernel.divisor = 7;
        kernel.offset = static_cast<int16_t>(static_cast<int>(random() % 257) - 128);
        const Kernel kernels[] = {Kernel{}, Kernel{{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 128}, kernel};
        for (const Kernel& k : kernels) {
            EXPECT_EQ(through_ring([&](auto a, auto c, auto b, auto o) { filters::kernel_line(k, a, c, b, o); }, image,
                                   lines, width),
                      filters_reference::filter_image(filters_reference::Operation::KERNEL, k, image, lines, width))
                << "kernel, width " << width << ", divisor " << k.divisor;
        }
        // filter_image takes a kernel for any operation, hence the argument in the median and
        // texture comparisons as well.
        EXPECT_EQ(through_ring(filters::median_line, image, lines, width),
                  filters_reference::filter_image(filters_reference::Operation::MEDIAN, kernel, image, lines, width))
            << "median, width " << width;
        EXPECT_EQ(through_ring(filters::texture_line, image, lines, width),
                  filters_reference::filter_image(filters_reference::Operation::TEXTURE, kernel, image, lines, width))
            << "texture, width " << width;
    }
}

Bytes through_pairs(const Bytes& image, int lines, int pixels) {
    // Works like through_ring, but drives filter_line_pairs, where the gradient sees a line and
    // the one below it instead of three lines.
    Bytes out;
    size_t read = 0;
    filters::LineStreams streams{
        .read_line =
            [&](std::span<uint8_t> line) {
                // There is no filling past the end here: the image has to hold at least lines x
                // pixels bytes.
                std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(read), line.size(), line.begin());
                read += line.size();
            },
        .write_line = [&](std::span<const uint8_t> line) { out.insert(out.end(), line.begin(), line.end()); },
        .before_line = {},
        .keep_going = {},
    };
    filters::filter_line_pairs(filters::gradient_line, lines, pixels, streams);
    return out;
}

TEST(LineOperations, SmoothingAndGradientEqualTheScalarFiltersOnRandomImagesOfOddWidths) {
    // Widths 1 and 2 and the line counts 1 and 2 below are included on purpose as sizes: no pixel
    // has a full 3 x 3 neighbourhood there, and the result still has to match the reference.
    const int widths[] = {1, 2, 3, 4, 17, 64, 65, 66, 67, 255, 257, 511, 513, 4097};
    for (int width : widths) {
        for (int lines : {1, 2, 3, 6}) {
            // As the line count stays below 7, width * 7 + lines is different for every
            // combination, so no two sizes share a seed.
            const Bytes image = filters_test::random_pixels(lines, width, static_cast<uint32_t>(width * 7 + lines));
            EXPECT_EQ(
                through_ring(filters::smooth_line, image, lines, width),
                filters_reference::filter_image(filters_reference::Operation::SMOOTH, Kernel{}, image, lines, width))
                << "smoothing, " << lines << " lines of " << width;
            EXPECT_EQ(through_pairs(image, lines, width), filters_reference::gradient_image(image, lines, width))
                << "gradient, " << lines << " lines of " << width;
        }
    }
}

// With nine equal weights the turning point lies between sums 4 and 5: 4 / 9 is 0.44 and goes to
// 0, 5 / 9 is 0.56 and goes to 1. In the 2 x 2 gradient only the first pixel has both a right and
// a lower neighbour; the other three come back as they were.
TEST(LineOperations, SmoothingRoundsFiveNinthsUpAndTheGradientKeepsItsLowBits) {
    EXPECT_EQ(middle_of({0, 0, 0, 0, 0, 0, 0, 2, 2}, filters::smooth_line)[1], 0);  // 4 / 9
    EXPECT_EQ(middle_of({0, 0, 0, 0, 0, 0, 0, 2, 3}, filters::smooth_line)[1], 1);  // 5 / 9
    EXPECT_EQ(middle_of({255, 255, 255, 255, 255, 255, 255, 255, 255}, filters::smooth_line)[1], 255);
    // A vertical step from 0 to 255: 255 + 255 = 510 keeps 254.
    EXPECT_EQ(through_pairs(Bytes{0, 255, 0, 255}, 2, 2), (Bytes{254, 255, 0, 255}));
}

TEST(LineOperations, TextureOfSmallSpreadsEqualsTheScalarFilter) {
    // Narrow value ranges at every level give the variances near halves where
    // single precision decides.
    std::mt19937 random(7);
    // The last base is 250 and the added spread at most 5, so values reach 255 exactly and the
    // cast to a byte never wraps.
    for (int base = 0; base <= 250; base += 10) {
        Bytes image(5 * 300);
        for (auto& b : image) b = static_cast<uint8_t>(base + static_cast<int>(random() % 6));
        EXPECT_EQ(through_ring(filters::texture_line, image, 5, 300),
                  filters_reference::filter_image(filters_reference::Operation::TEXTURE, Kernel{}, image, 5, 300))
            << "base " << base;
    }
}

// Every neighbourhood of k values b and 9 - k values a, for all a, b and k:
// the variances at every level, up to the top where single precision is
// coarsest. Each three columns of a line hold one neighbourhood, so that the
// pixel in their middle is its texture (and the pixels between mix two).
TEST(LineOperations, TextureOfEveryTwoValuedNeighbourhoodEqualsTheScalarFilter) {
    // Three columns for each of the 256 values of b, so one image covers all b for a given a and
    // k.
    constexpr int WIDTH = 3 * 256;
    for (int a = 0; a < 256; ++a) {
        for (int k = 1; k <= 8; ++k) {
            Bytes image(3 * WIDTH);
            for (int b = 0; b < 256; ++b) {
                for (int i = 0; i < 9; ++i) {
                    // i / 3 is the line and i % 3 the column inside the block that starts at
                    // column 3 * b. For k = 4 and b = 2, columns 6, 7 and 8 of the first line and
                    // column 6 of the second hold b, and the other five cells hold a.
                    image[static_cast<size_t>(i / 3 * WIDTH + 3 * b + i % 3)] = static_cast<uint8_t>(i < k ? b : a);
                }
            }
            // ASSERT stops at the first differing image; the loops build 2,048 of them, and a
            // systematic error would otherwise be reported over and over.
            ASSERT_EQ(through_ring(filters::texture_line, image, 3, WIDTH),
                      filters_reference::filter_image(filters_reference::Operation::TEXTURE, Kernel{}, image, 3, WIDTH))
                << "a " << a << ", " << k << " of b";
        }
    }
}

// The texture line rounds the exact variance D / 81, D = 9Q - S^2, instead of
// taking the single-precision steps. That it may: for every sum S of nine
// bytes and every sum of squares Q from the least one S allows (9Q >= S^2) up
// to where both give 255, the two agree; above that the float steps only grow.
TEST(TextureRule, RoundingTheExactVarianceIsTheSinglePrecisionResultForEverySumAndSumOfSquares) {
    // Each intermediate is stored as a float because the rounding after every step is part of the
    // result being compared. Only the finished difference is widened to double, so that adding 0.5
    // brings in no further error.
    const auto single_precision = [](int32_t s, int32_t q_sum) {
        const float m = static_cast<float>(s) / 9.0f;
        const float m2 = m * m;
        const float q = static_cast<float>(q_sum) / 9.0f;
        const auto v = static_cast<int>(std::floor(static_cast<double>(q - m2) + 0.5));
        return v < 0 ? 0 : v > 255 ? 255 : v;
    };
    for (int32_t s = 0; s <= 9 * 255; ++s) {
        // Rounds s * s / 9 up to the next integer, the smallest q with 9q >= s * s. For s = 10
        // that is 108 / 9 = 12, and d starts at 108 - 100 = 8, never below 0.
        int32_t q = (s * s + 8) / 9;
        for (;; ++q) {
            const int32_t d = 9 * q - s * s;
            // This is floor(d / 81 + 1/2) in integers: d = 40 gives 161 / 162 = 0 and d = 41 gives
            // 163 / 162 = 1. A tie cannot occur, since 2d is even and would have to equal an odd
            // multiple of 81.
            const int32_t exact = std::min((2 * d + 81) / 162, 255);
            const int float_steps = single_precision(s, q);
            if (exact != float_steps) {
                FAIL() << "S " << s << ", Q " << q << ": exact " << exact << ", single precision " << float_steps;
            }
            // The exact result first reaches 255 at d = 20,615, where 41,311 / 162 is 255. Going
            // 81 further, one whole unit of variance, also checks the float steps just beyond that
            // threshold before moving to the next sum.
            if (exact == 255 && d > 20615 + 81) break;
        }
    }
}

// Every 16-bit sum, through divisors and offsets at the edges of the 16-bit
// range: the centre coefficient 1 and the one below it 256 make the sum at
// pixel p + 1 the value p, for p = 0 ... 65,535.
TEST(KernelLine, EverySumThroughExtremeDivisorsAndOffsetsEqualsTheScalarFilter) {
    // The two extra pixels are the borders, which take the centre line's value and are left out of
    // the comparison.
    constexpr size_t SUMS = 65536;
    Bytes above(SUMS + 2, 0), centre(SUMS + 2, 0), below(SUMS + 2, 0), out(SUMS + 2, 0);
    for (size_t p = 0; p < SUMS; ++p) {
        // The low byte goes to the centre and the high byte to the line below. For p = 40,000
        // these are 64 and 156, and 64 + 156 x 256 = 40,000, which as a signed 16-bit sum is
        // -25,536.
        centre[p + 1] = static_cast<uint8_t>(p & 0xFF);
        below[p + 1] = static_cast<uint8_t>(p >> 8);
    }
    const int16_t divisors[] = {1,   -1,  2,    -2,   3,     -3,    7,     9,     45,     -45,   128,
                                255, 256, 1000, 8991, 16383, 16384, 16385, 32767, -32767, -32768};
    const int16_t offsets[] = {0, 128, -128, 255, -255, 16383, -16384, 16639, 16640, -16385, 32767, -32767, -32768};
    for (int16_t divisor : divisors) {
        for (int16_t offset : offsets) {
            const Kernel kernel{{0, 0, 0, 0, 1, 0, 0, 256, 0}, divisor, offset};
            filters::kernel_line(kernel, above, centre, below, out);
            // Differences are counted and reported once per divisor and offset, with the first one
            // kept as a lead. A separate expectation per pixel could print 65,536 failures for a
            // single pair.
            size_t differing = 0;
            size_t first_differing = 0;
            for (size_t p = 0; p < SUMS; ++p) {
                // Rebuilds the neighbourhood of pixel p + 1 in reading order, the order the
                // reference kernel expects.
                const Neighbourhood values{above[p],      above[p + 1], above[p + 2], centre[p],   centre[p + 1],
                                           centre[p + 2], below[p],     below[p + 1], below[p + 2]};
                if (out[p + 1] != filters_reference::kernel_pixel(kernel, values)) {
                    if (differing++ == 0) first_differing = p;
                }
            }
            EXPECT_EQ(differing, 0u) << "divisor " << divisor << ", offset " << offset << ", first at sum "
                                     << static_cast<int16_t>(first_differing);
        }
    }
}

// Flat, extreme and striped images with kernels of extreme coefficients: the
// products and the sum wrap in every way.
TEST(LineOperations, ExtremeImagesAndKernelsEqualTheScalarFilters) {
    const int width = 131;
    const int lines = 5;
    // Builds an image by calling value(line, pixel) for each position, so every pattern below is a
    // single expression.
    const auto image_of = [&](auto value) {
        Bytes image(static_cast<size_t>(lines * width));
        for (int l = 0; l < lines; ++l) {
            for (int p = 0; p < width; ++p) image[static_cast<size_t>(l * width + p)] = value(l, p);
        }
        return image;
    };
    const std::pair<const char*, Bytes> images[] = {
        {"all 0", image_of([](int, int) { return uint8_t{0}; })},
        {"all 255", image_of([](int, int) { return uint8_t{255}; })},
        {"lines of 0 and 255", image_of([](int l, int) { return uint8_t(l % 2 != 0 ? 255 : 0); })},
        {"columns of 0 and 255", image_of([](int, int p) { return uint8_t(p % 2 != 0 ? 255 : 0); })},
        {"checkers of 0 and 255", image_of([](int l, int p) { return uint8_t((l + p) % 2 != 0 ? 255 : 0); })},
        {"random", filters_test::random_pixels(lines, width, 3)},
    };
    // In the fourth kernel a centre of 255 gives -32768 x 255, which wraps to -32768; divided by
    // -1 that is 32,768, and the offset -32640 leaves 128. A quotient squeezed back into 16 bits
    // would turn negative and give 0.
    const Kernel kernels[] = {
        {{32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767}, 32767, 0},
        {{-32768, -32768, -32768, -32768, -32768, -32768, -32768, -32768, -32768}, -1, -32768},
        {{-32768, -32768, -32768, -32768, -32768, -32768, -32768, -32768, -32768}, 1, 32767},
        {{0, 0, 0, 0, -32768, 0, 0, 0, 0}, -1, -32640},
        {{1, -1, 1, -1, 1, -1, 1, -1, 1}, -32768, 128},
        {{257, 0, -257, 514, 0, -514, 257, 0, -257}, 3, 128},
        {{-1, -1, -1, -1, 8, -1, -1, -1, -1}, -1, 128},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 45, 0},
    };
    for (const auto& [what, image] : images) {
        for (const Kernel& k : kernels) {
            EXPECT_EQ(through_ring([&](auto a, auto c, auto b, auto o) { filters::kernel_line(k, a, c, b, o); }, image,
                                   lines, width),
                      filters_reference::filter_image(filters_reference::Operation::KERNEL, k, image, lines, width))
                << what << ", kernel " << k.coefficients[0] << " ... / " << k.divisor << " + " << k.offset;
        }
        EXPECT_EQ(through_ring(filters::median_line, image, lines, width),
                  filters_reference::filter_image(filters_reference::Operation::MEDIAN, Kernel{}, image, lines, width))
            << what << ", median";
        EXPECT_EQ(through_ring(filters::texture_line, image, lines, width),
                  filters_reference::filter_image(filters_reference::Operation::TEXTURE, Kernel{}, image, lines, width))
            << what << ", texture";
    }
}

// The single 90 is the centre of one neighbourhood and a side value in the next. Eight 10s
// surround it in both, so it disappears from the output.
TEST(FilterRing, ThreeLinesKeepTheFirstAndLastAndFilterTheMiddle) {
    const Bytes image{10, 10, 10, 10,  //
                      10, 90, 10, 10,  //
                      10, 10, 10, 10};
    const Bytes out = through_ring(filters::median_line, image, 3, 4);
    EXPECT_EQ(out, (Bytes{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}));
}

// A line needs one above and one below to be filtered, so one or two lines pass straight through.
// With zero lines nothing is written, even though the image vector still has bytes to offer.
TEST(FilterRing, FewerThanThreeLinesAreCopiedUnchanged) {
    const Bytes two{1, 200, 3, 4, 250, 6};
    EXPECT_EQ(through_ring(filters::median_line, two, 2, 3), two);
    const Bytes one{9, 0, 9};
    EXPECT_EQ(through_ring(filters::texture_line, one, 1, 3), one);
    EXPECT_TRUE(through_ring(filters::texture_line, one, 0, 3).empty());
}

TEST(FilterRing, ProgressBeforeEachLineOfTheMainPass) {
    std::vector<int> shown;
    // The callback records percentages instead of line numbers, which tests the count of calls and
    // the conversion together. The same streams serve both runs, so the list has to be cleared in
    // between.
    filters::LineStreams streams{
        .read_line = [](std::span<uint8_t> line) { std::fill(line.begin(), line.end(), uint8_t{0}); },
        .write_line = [](std::span<const uint8_t>) {},
        .before_line = [&](int k) { shown.push_back(filters::progress_percentage(k, 10)); },
        .keep_going = {},
    };
    filters::filter_lines(filters::median_line, 10, 4, streams);
    // Ten lines give seven calls, k = 0 ... 6, and three lines give none: the main pass announces
    // three lines fewer than the image has.
    EXPECT_EQ(shown, (std::vector<int>{0, 10, 20, 30, 40, 50, 60}));
    shown.clear();
    filters::filter_lines(filters::median_line, 3, 4, streams);
    EXPECT_TRUE(shown.empty());
    // trunc(k x (100.0 / N)): 2 x 33.33... is 66.
    EXPECT_EQ(filters::progress_percentage(2, 3), 66);
    // By the same count an image of 32,767 lines ends at k = 32,763. That is 99.99 percent, and
    // truncation keeps it at 99 where rounding would show 100.
    EXPECT_EQ(filters::progress_percentage(32763, 32767), 99);
}

}  // namespace
