// The filters on lines with no-data, against a model of GRASS r.neighbors'
// null-ignoring window written here from its definition, and against the
// plain filters where nothing is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "engines/valid_filters.h"

namespace {

using Bytes = std::vector<uint8_t>;
using filters::Kernel;

// A 3 x 3 neighbourhood in reading order; '-' in the validity string marks a no-data pixel.
struct Neighbourhood {
    std::array<uint8_t, 9> values;
    const char* validity;  // nine characters, '-' no-data, anything else valid
};

struct ThreeLines {
    Bytes above, centre, below, valid_above, valid_centre, valid_below;
};

ThreeLines lines_of(const Neighbourhood& n) {
    ThreeLines t;
    for (size_t i = 0; i < 9; ++i) {
        Bytes& line = i < 3 ? t.above : i < 6 ? t.centre : t.below;
        Bytes& valid = i < 3 ? t.valid_above : i < 6 ? t.valid_centre : t.valid_below;
        line.push_back(n.values[i]);
        valid.push_back(n.validity[i] == '-' ? 0 : 1);
    }
    return t;
}

enum class Op { MEDIAN, SMOOTH, TEXTURE };

uint8_t middle(Op op, const Neighbourhood& n) {
    const ThreeLines t = lines_of(n);
    Bytes out(3, 99);
    switch (op) {
        case Op::MEDIAN:
            filters::median_line_valid(t.above, t.centre, t.below, t.valid_above, t.valid_centre, t.valid_below, out);
            break;
        case Op::SMOOTH:
            filters::smooth_line_valid(t.above, t.centre, t.below, t.valid_above, t.valid_centre, t.valid_below, out);
            break;
        case Op::TEXTURE:
            filters::texture_line_valid(t.above, t.centre, t.below, t.valid_above, t.valid_centre, t.valid_below, out);
            break;
    }
    return out[1];
}

uint8_t kernel_middle(const Kernel& kernel, const Neighbourhood& n) {
    const ThreeLines t = lines_of(n);
    Bytes out(3, 99);
    filters::kernel_line_valid(kernel, t.above, t.centre, t.below, t.valid_above, t.valid_centre, t.valid_below, out);
    return out[1];
}

struct WindowCase {
    Op op;
    Neighbourhood n;
    uint8_t expected;
};

TEST(ValidWindow, MedianMeanAndVarianceAreTakenOverTheValidPixels) {
    const WindowCase cases[] = {
        // Nothing missing: the plain results.
        {Op::MEDIAN, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, "........."}, 5},
        {Op::SMOOTH, {{0, 0, 0, 0, 0, 0, 0, 2, 3}, "........."}, 1},
        {Op::TEXTURE, {{0, 0, 0, 0, 0, 255, 255, 255, 255}, "........."}, 255},
        // A no-data 0 in the corner does not pull the median or mean down.
        {Op::MEDIAN, {{0, 10, 10, 10, 10, 10, 10, 10, 10}, "-........"}, 10},
        {Op::SMOOTH, {{0, 10, 10, 10, 10, 10, 10, 10, 10}, "-........"}, 10},
        {Op::TEXTURE, {{0, 10, 10, 10, 10, 10, 10, 10, 10}, "-........"}, 0},
        // Four valid values 10, 20, 30, 41: median (20 + 30) / 2 = 25; mean 25.25 -> 25;
        // variance of 10, 20, 30, 41: 3,081 / 4 - 25.25^2 = 770.25 - 637.5625 = 132.6875 -> 133.
        {Op::MEDIAN, {{10, 0, 0, 20, 30, 0, 0, 0, 41}, ".--..---."}, 25},
        {Op::SMOOTH, {{10, 0, 0, 20, 30, 0, 0, 0, 41}, ".--..---."}, 25},
        {Op::TEXTURE, {{10, 0, 0, 20, 30, 0, 0, 0, 41}, ".--..---."}, 133},
        // Two values 3 and 4: median and mean 3.5, a half rounded up; variance 0.25 -> 0.
        {Op::MEDIAN, {{0, 0, 0, 0, 3, 4, 0, 0, 0}, "----..---"}, 4},
        {Op::SMOOTH, {{0, 0, 0, 0, 3, 4, 0, 0, 0}, "----..---"}, 4},
        {Op::TEXTURE, {{0, 0, 0, 0, 3, 4, 0, 0, 0}, "----..---"}, 0},
        // Two values 0 and 1 (variance exactly 0.25) and 0 and 3 (2.25 -> 2), 0 and 255 (16,256 -> 255).
        {Op::TEXTURE, {{9, 9, 9, 9, 0, 3, 9, 9, 9}, "----..---"}, 2},
        {Op::TEXTURE, {{9, 9, 9, 9, 0, 255, 9, 9, 9}, "----..---"}, 255},
        // The centre alone: its own value, variance 0.
        {Op::MEDIAN, {{200, 200, 200, 200, 7, 200, 200, 200, 200}, "----.----"}, 7},
        {Op::SMOOTH, {{200, 200, 200, 200, 7, 200, 200, 200, 200}, "----.----"}, 7},
        {Op::TEXTURE, {{200, 200, 200, 200, 7, 200, 200, 200, 200}, "----.----"}, 0},
        // A no-data centre keeps its value whatever the window holds.
        {Op::MEDIAN, {{50, 50, 50, 50, 0, 50, 50, 50, 50}, "....-...."}, 0},
        {Op::SMOOTH, {{50, 50, 50, 50, 0, 50, 50, 50, 50}, "....-...."}, 0},
        {Op::TEXTURE, {{50, 90, 50, 90, 77, 50, 50, 90, 50}, "....-...."}, 77},
    };
    for (const WindowCase& c : cases) {
        EXPECT_EQ(middle(c.op, c.n), c.expected) << "op " << static_cast<int>(c.op) << " validity " << c.n.validity;
    }
}

struct KernelCase {
    Kernel kernel;
    Neighbourhood n;
    uint8_t expected;
};

TEST(ValidWindow, AKernelWhoseDivisorIsItsSumRenormalisesAndOthersKeepTheCentre) {
    const Kernel mean{{1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0};
    const Kernel weighted{{1, 2, 1, 2, 4, 2, 1, 2, 1}, 16, 0};
    const Kernel edges{{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 128};
    const Kernel offset_kernel{{0, 0, 0, 1, 1, 0, 0, 0, 0}, 2, 10};
    const Kernel not_its_sum{{1, 1, 1, 1, 1, 1, 1, 1, 1}, 10, 0};
    const Kernel balanced{{1, 0, 0, 0, 1, 0, 0, 0, -2}, 1, 0};  // sum 0: divisor 1 is not its sum
    const KernelCase cases[] = {
        // The mean of the eight valid 90s, not (8 x 90 + 0) / 9 = 80.
        {mean, {{0, 90, 90, 90, 90, 90, 90, 90, 90}, "-........"}, 90},
        // 1 x 100 + 2 x 100 + 4 x 50 + 2 x 50 over the weights 1 + 2 + 4 + 2 = 9: 600 / 9 = 66 (truncated).
        {weighted, {{100, 100, 0, 0, 50, 50, 0, 0, 0}, "..--..---"}, 66},
        // Nothing missing: the plain 1 x ... / 16.
        {weighted, {{16, 16, 16, 16, 16, 16, 16, 16, 16}, "........."}, 16},
        // The edge kernel with a no-data neighbour keeps the centre's 77; with none, 8 x 77 - 8 x 77 + 128.
        {edges, {{0, 77, 77, 77, 77, 77, 77, 77, 77}, "-........"}, 77},
        {edges, {{77, 77, 77, 77, 77, 77, 77, 77, 77}, "........."}, 128},
        // Renormalised with its offset: (20 + 0) / 1 + 10 with the right neighbour's weight 0 and the left one missing.
        {offset_kernel, {{0, 0, 0, 5, 20, 0, 0, 0, 0}, "...-....."}, 30},
        // A divisor that is not the sum keeps the centre.
        {not_its_sum, {{0, 90, 90, 90, 42, 90, 90, 90, 90}, "-........"}, 42},
        {balanced, {{10, 10, 10, 10, 33, 10, 10, 10, 10}, "........-"}, 33},
        // A kernel that renormalises but whose valid weights sum to 0 (1 + 1 + 1 - 3) keeps the centre.
        {{{1, 1, 1, 1, 1, 1, -3, 0, 0}, 3, 0}, {{5, 6, 7, 8, 61, 9, 10, 11, 12}, "..--.-.--"}, 61},
    };
    for (const KernelCase& c : cases) EXPECT_EQ(kernel_middle(c.kernel, c.n), c.expected) << c.n.validity;
}

TEST(ValidWindow, TheRobertsGradientOfABlockWithNoDataKeepsItsUpperLeftPixel) {
    const Bytes upper{10, 50, 200, 0, 30};
    const Bytes lower{40, 20, 0, 60, 90};
    const Bytes valid_upper{1, 1, 1, 0, 1};
    const Bytes valid_lower{1, 1, 0, 1, 1};
    Bytes out(5, 99);
    filters::gradient_line_valid(upper, lower, valid_upper, valid_lower, out);
    // x 0: |10 - 20| + |40 - 50| = 20; x 1 reaches lower[2] (no-data): 50; x 2 lower[2]: 200;
    // x 3 upper[3] no-data: 0; the last pixel is upper's: 30.
    EXPECT_EQ(out, (Bytes{20, 50, 200, 0, 30}));
}

// The model: GRASS r.neighbors over the non-null cells of the window, the
// results rounded as the engines' header says, written from the definitions
// alone in double precision and sorting.
int model_median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double m = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    return static_cast<int>(std::floor(m + 0.5));
}

int model_mean(const std::vector<int>& v) {
    double sum = 0;
    for (int x : v) sum += x;
    return static_cast<int>(std::floor(sum / static_cast<double>(v.size()) + 0.5));
}

int model_variance(const std::vector<int>& v) {
    double mean = 0;
    for (int x : v) mean += x;
    mean /= static_cast<double>(v.size());
    double squares = 0;
    for (int x : v) squares += (x - mean) * (x - mean);
    // Exact halves only for an even count; a small nudge keeps them from rounding down.
    const double variance = squares / static_cast<double>(v.size());
    return std::min(255, static_cast<int>(std::floor(variance + 0.5 + 1e-9)));
}

TEST(ValidWindow, RandomLinesWithNoDataMatchTheNullIgnoringWindow) {
    std::mt19937 random(20270105);
    for (int round = 0; round < 300; ++round) {
        const size_t n = 3 + random() % 70;
        std::array<Bytes, 3> lines;
        std::array<Bytes, 3> valid;
        const auto missing_in_16 = static_cast<unsigned>(random() % 12);  // from none to most pixels missing
        for (size_t r = 0; r < 3; ++r) {
            for (size_t x = 0; x < n; ++x) {
                lines[r].push_back(static_cast<uint8_t>(random() % 256));
                valid[r].push_back(random() % 16 < missing_in_16 ? 0 : 1);
            }
        }
        Bytes median(n), smooth(n), texture(n);
        filters::median_line_valid(lines[0], lines[1], lines[2], valid[0], valid[1], valid[2], median);
        filters::smooth_line_valid(lines[0], lines[1], lines[2], valid[0], valid[1], valid[2], smooth);
        filters::texture_line_valid(lines[0], lines[1], lines[2], valid[0], valid[1], valid[2], texture);
        for (size_t x = 0; x < n; ++x) {
            const uint8_t centre = lines[1][x];
            if (x == 0 || x == n - 1 || valid[1][x] == 0) {
                EXPECT_EQ(median[x], centre);
                EXPECT_EQ(smooth[x], centre);
                EXPECT_EQ(texture[x], centre);
                continue;
            }
            std::vector<int> window;
            for (size_t r = 0; r < 3; ++r)
                for (size_t c = x - 1; c <= x + 1; ++c)
                    if (valid[r][c] != 0) window.push_back(lines[r][c]);
            ASSERT_EQ(median[x], model_median(window)) << "round " << round << " x " << x;
            ASSERT_EQ(smooth[x], model_mean(window)) << "round " << round << " x " << x;
            ASSERT_EQ(texture[x], model_variance(window)) << "round " << round << " x " << x;
        }
    }
}

TEST(ValidWindow, LinesWithoutNoDataGiveThePlainFiltersBytes) {
    std::mt19937 random(7);
    const size_t n = 1000;
    std::array<Bytes, 3> lines;
    for (Bytes& line : lines)
        for (size_t x = 0; x < n; ++x) line.push_back(static_cast<uint8_t>(random()));
    const Bytes all(n, 255);
    Kernel kernel{{-3, 5, 1, 0, 7, -2, 4, 1, 9}, 22, 0};
    Bytes plain(n), valid(n);
    filters::kernel_line(kernel, lines[0], lines[1], lines[2], plain);
    filters::kernel_line_valid(kernel, lines[0], lines[1], lines[2], all, all, all, valid);
    EXPECT_EQ(plain, valid);
    filters::median_line(lines[0], lines[1], lines[2], plain);
    filters::median_line_valid(lines[0], lines[1], lines[2], all, all, all, valid);
    EXPECT_EQ(plain, valid);
    filters::texture_line(lines[0], lines[1], lines[2], plain);
    filters::texture_line_valid(lines[0], lines[1], lines[2], all, all, all, valid);
    EXPECT_EQ(plain, valid);
    filters::smooth_line(lines[0], lines[1], lines[2], plain);
    filters::smooth_line_valid(lines[0], lines[1], lines[2], all, all, all, valid);
    EXPECT_EQ(plain, valid);
    filters::gradient_line(lines[0], lines[1], plain);
    filters::gradient_line_valid(lines[0], lines[1], all, all, valid);
    EXPECT_EQ(plain, valid);
}

TEST(ValidWindow, ARenormalisedKernelMatchesTheWeightedMeanOverValidPixels) {
    std::mt19937 random(11);
    const Kernel kernel{{1, 2, 1, 2, 4, 2, 1, 2, 1}, 16, 0};
    for (int round = 0; round < 200; ++round) {
        const size_t n = 3 + random() % 40;
        std::array<Bytes, 3> lines;
        std::array<Bytes, 3> valid;
        for (size_t r = 0; r < 3; ++r) {
            for (size_t x = 0; x < n; ++x) {
                lines[r].push_back(static_cast<uint8_t>(random()));
                valid[r].push_back(random() % 3 == 0 ? 0 : 1);
            }
        }
        Bytes out(n);
        filters::kernel_line_valid(kernel, lines[0], lines[1], lines[2], valid[0], valid[1], valid[2], out);
        for (size_t x = 1; x + 1 < n; ++x) {
            if (valid[1][x] == 0) {
                ASSERT_EQ(out[x], lines[1][x]);
                continue;
            }
            long sum = 0;
            long weights = 0;
            for (size_t r = 0; r < 3; ++r) {
                for (size_t c = 0; c < 3; ++c) {
                    if (valid[r][x - 1 + c] == 0) continue;
                    sum += kernel.coefficients[3 * r + c] * lines[r][x - 1 + c];
                    weights += kernel.coefficients[3 * r + c];
                }
            }
            ASSERT_EQ(out[x], static_cast<uint8_t>(sum / weights)) << "round " << round << " x " << x;
        }
    }
}

}  // namespace
