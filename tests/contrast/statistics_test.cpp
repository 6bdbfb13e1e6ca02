/*
 * Checks the mean, standard deviation, skewness, pointedness and entropy computed from a
 * histogram, and how they are printed. Scenes are loaded and counted into a histogram, the
 * statistics are computed from it, and the printed line is compared with one computed separately
 * in double precision. Other tests pin down known results, the nine-character number format and
 * the column of the mean marker. A histogram must be counted before its statistics are calculated,
 * and the pixel count passed along must equal its sum.
 */
#include "contrast/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "contrast_test_support.h"

namespace {

using contrast::Histogram;

// The same five statistics in double precision, written independently from
// the definitions: population moments, the plain fourth standardised moment
// and the entropy in bits.
std::string reference_line(const Histogram& histogram) {
    // n becomes a divisor, so the histogram must hold at least one pixel.
    double n = 0.0;
    double sum = 0.0;
    for (int v = 0; v < 256; ++v) {
        n += histogram[static_cast<size_t>(v)];
        sum += v * static_cast<double>(histogram[static_cast<size_t>(v)]);
    }
    const double mean = sum / n;
    double m2 = 0.0, m3 = 0.0, m4 = 0.0, entropy = 0.0;
    for (int v = 0; v < 256; ++v) {
        const double count = histogram[static_cast<size_t>(v)];
        // Moments are taken around the mean, which is why a second pass is needed. For 384 pixels
        // of 20 and 128 of 200 the mean is 33280 / 512 = 65, with deviations of -45 and 135.
        const double d = v - mean;
        m2 += count * d * d;
        m3 += count * d * d * d;
        m4 += count * d * d * d * d;
        // Empty values are skipped because log2(0) is minus infinity and 0 times that is not a
        // number.
        if (count > 0) entropy -= count / n * std::log2(count / n);
    }
    const double variance = m2 / n;
    // An image of one value has no spread; without this case the division would be 0 / 0. The line
    // below needs the same care.
    const double skewness = variance == 0 ? 0 : (m3 / n) / std::pow(variance, 1.5);
    // Nothing is subtracted, so a normal distribution would give 3 here, not 0.
    const double pointedness = variance == 0 ? 0 : (m4 / n) / (variance * variance);
    // Five fields of 9 characters and 30 spaces make 75 characters when each number fits its
    // width.
    char line[128];
    std::snprintf(line, sizeof line, "     %9.4f        %9.4f      %9.4f      %9.4f     %9.4f", mean,
                  std::sqrt(variance), skewness, pointedness, entropy);
    return line;
}

struct SceneCase {
    std::string name;
    int lines;
    int pixels;
    contrast_test::PixelValue value;
    // The float sums of a large scene may miss the last printed decimal by one.
    bool exact = true;
};

std::vector<double> fields(const std::string& line) {
    std::vector<double> values(5);
    // The conversions skip leading blanks, so the uneven gaps between the columns do not matter.
    std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf", &values[0], &values[1], &values[2], &values[3], &values[4]);
    return values;
}

// A small deterministic scene: a gradient with texture, as a landscape gives.
uint8_t sample_scene(int l, int p) {
    // The added 7 keeps the start value above 0 for the scenes used; the shifts below would turn 0
    // into 0 again.
    uint32_t x = static_cast<uint32_t>(l * 977 + p * 131 + 7);
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return static_cast<uint8_t>(40 + (l + p) / 3 + static_cast<int>(x % 23));
}

TEST(Statistics, PrintTheFourDecimalsOfADoublePrecisionComputation) {
    const std::vector<SceneCase> cases = {
        {"flat histogram", 4, 256, [](int, int p) { return static_cast<uint8_t>(p); }},
        {"two values", 16, 32, [](int l, int) { return static_cast<uint8_t>(l < 12 ? 20 : 200); }},
        {"small scene", 16, 48, sample_scene},
        {"sample scene", 128, 256, sample_scene, false},
        {"one value", 10, 10, [](int, int) { return uint8_t{77}; }},
    };
    for (const SceneCase& c : cases) {
        image::SharedState s;
        image::ImageStore store;
        contrast_test::load_image(store, s, c.lines, c.pixels, c.value);
        contrast::count_histogram(store, s.image.view, s.image.dimensions, s.image.line_buffer,
                                  s.histogram_cache.histogram);
        contrast::HistogramStatistics statistics;
        contrast::calculate_statistics(s.histogram_cache.histogram, contrast::view_pixel_count(s.image.view),
                                       statistics);
        const std::string printed = contrast::statistics_line(statistics);
        const std::string reference = reference_line(s.histogram_cache.histogram);
        if (c.exact) {
            EXPECT_EQ(printed, reference) << c.name;
            continue;
        }
        const std::vector<double> got = fields(printed);
        const std::vector<double> want = fields(reference);
        // One unit of the fourth decimal is allowed. The extra 1.0e-9 keeps a difference of
        // exactly one unit from failing through the rounding of the parsed numbers.
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1.0e-4 + 1.0e-9) << c.name << ", " << i;
    }
}

// The sums are kept in 32-bit floats, as the screen has always printed them: on
// this scene that shows in the entropy, where double precision would print 6.8300.
TEST(Statistics, ArePrintedFromSinglePrecisionSums) {
    image::SharedState s;
    image::ImageStore store;
    contrast_test::load_image(store, s, 128, 256, sample_scene);
    contrast::count_histogram(store, s.image.view, s.image.dimensions, s.image.line_buffer,
                              s.histogram_cache.histogram);
    contrast::HistogramStatistics statistics;
    contrast::calculate_statistics(s.histogram_cache.histogram, contrast::view_pixel_count(s.image.view), statistics);
    // Compared as text, so a change in the summing precision shows even when it moves just one
    // last digit.
    EXPECT_EQ(contrast::statistics_line(statistics),
              "      114.3300          28.2864         0.0020         2.2689        6.8299");
}

TEST(Statistics, KnownValuesOfSimpleDistributions) {
    contrast::HistogramStatistics statistics;
    Histogram flat{};
    flat.fill(4);
    // 256 values of 4 pixels make 1024. The mean is (0 + 255) / 2, and 256 equally likely values
    // carry 8 bits.
    contrast::calculate_statistics(flat, 1024, statistics);
    EXPECT_FLOAT_EQ(statistics.mean, 127.5f);
    EXPECT_NEAR(statistics.skewness, 0.0f, 1e-5f);
    EXPECT_NEAR(statistics.entropy, 8.0f, 1e-4f);

    Histogram zeros{};
    zeros[0] = 500;
    // All pixels share one value: the spread is 0, and skewness and pointedness must come out as 0
    // rather than as 0 / 0.
    contrast::calculate_statistics(zeros, 500, statistics);
    EXPECT_EQ(statistics.mean, 0.0f);
    EXPECT_EQ(statistics.standard_deviation, 0.0f);
    EXPECT_EQ(statistics.skewness, 0.0f);
    EXPECT_EQ(statistics.pointedness, 0.0f);
    EXPECT_EQ(statistics.entropy, 0.0f);
    EXPECT_EQ(contrast::mean_marker_column(statistics.mean), 66);
}

// Four decimals leave room for four characters before the point, sign included: -999.5000 fits,
// while -1000.0000 needs ten and becomes asterisks. Values that round to zero print without a
// minus sign.
TEST(Statistics, FieldsAreNineCharactersOrAsterisks) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "   0.0000"},     {127.5f, " 127.5000"},    {-1.25f, "  -1.2500"},   {1234.5f, "1234.5000"},
        {-999.5f, "-999.5000"},  {10000.0f, "*********"},  {-1000.0f, "*********"}, {1.0e9f, "*********"},
        {0.00004f, "   0.0000"}, {-0.00004f, "   0.0000"}, {-0.0f, "   0.0000"},    {2.71828f, "   2.7183"},
    };
    for (const auto& [value, text] : cases) {
        std::array<char, 9> field{};
        contrast::format_statistic(value, field);
        // The field has no terminating zero, so its size is passed along.
        EXPECT_EQ(std::string(field.data(), field.size()), text) << value;
    }
}

// The fraction of the mean is cut off and the column is 2 x value + 66: 127.9 gives 2 x 127 + 66 =
// 320, and 255.5 stays at 576.
TEST(Statistics, MeanMarkerStandsRightOfTheMeanValuesFirstColumn) {
    const std::vector<std::pair<float, int>> cases = {
        {0.0f, 66}, {0.99f, 66}, {127.9f, 320}, {255.0f, 576}, {255.5f, 576}};
    for (const auto& [mean, column] : cases) EXPECT_EQ(contrast::mean_marker_column(mean), column) << mean;
}

}  // namespace
