// The two-image operations with no-data and on real values: no-data where
// either input is, and on whole values 0-255 the bytes of the plain operations.
#include "engines/valid_combinations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Reals = std::vector<double>;

TEST(ValidCombinations, AResultIsNoDataWhereEitherInputIs) {
    const Bytes first{100, 0, 100, 0, 200};
    const Bytes valid_first{1, 0, 1, 0, 1};
    const Bytes valid_second{1, 1, 0, 0, 1};
    const Bytes expected_validity{255, 0, 0, 0, 255};
    Bytes valid_out(5, 7);

    // NDVI: 256 x (100 - 50) / 150 = 85.33 -> 85; 256 x 150 / 250 = 153.6 -> 153. At
    // no-data pixels the workbench's bytes stay (both 0: 255; 100 against 9: 213), marked no-data.
    Bytes second{50, 0, 9, 0, 50};
    multi::ndvi_line_valid(first, second, valid_first, valid_second, valid_out);
    EXPECT_EQ(second, (Bytes{85, 255, 213, 255, 153}));
    EXPECT_EQ(valid_out, expected_validity);

    // a A + b B + c with 1, 2, 3: 100 + 100 + 3 = 203; 200 + 100 + 3 clipped to 255.
    second = {50, 0, 9, 0, 50};
    multi::arithmetic_line_valid(first, second, multi::Coefficients{}, valid_first, valid_second, valid_out);
    EXPECT_EQ(second, (Bytes{203, 3, 121, 3, 255}));
    EXPECT_EQ(valid_out, expected_validity);

    // The mask keeps SECOND where FIRST lies in 150 ... 255.
    second = {50, 0, 9, 0, 50};
    multi::mask_line_valid(first, second, 150, 255, valid_first, valid_second, valid_out);
    EXPECT_EQ(second, (Bytes{0, 0, 0, 0, 50}));
    EXPECT_EQ(valid_out, expected_validity);

    // The ratio 100 / 50 with gain 10 and offset 1: 21; 200 / 50: 41.
    Bytes numerator = first;
    const Bytes denominator{50, 0, 9, 0, 50};
    multi::ratio_line_valid(numerator, denominator, multi::RatioScaling{10.0f, 1.0f}, valid_first, valid_second,
                            valid_out);
    // A zero denominator gives 255; 100 / 9 x 10 + 1 = 112.1.
    EXPECT_EQ(numerator, (Bytes{21, 255, 112, 255, 41}));
    EXPECT_EQ(valid_out, expected_validity);
}

TEST(RealValues, NdviAndRatioOfWholeBytesAreTheWorkbenchsBytes) {
    const multi::RatioScaling scaling{240.28923f, -116.139793f};
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            Bytes first{static_cast<uint8_t>(a)};
            Bytes second{static_cast<uint8_t>(b)};
            multi::ndvi_line(first, second);
            ASSERT_EQ(multi::ndvi_value(a, b), second[0]) << a << " " << b;
            Bytes numerator{static_cast<uint8_t>(a)};
            multi::ratio_line(numerator, Bytes{static_cast<uint8_t>(b)}, scaling);
            ASSERT_EQ(multi::ratio_value(a, b, scaling), numerator[0]) << a << " " << b;
        }
    }
}

struct NdviCase {
    double first;
    double second;
    uint8_t expected;
};

TEST(RealValues, NdviOnRealValuesTruncatesAndClipsAsOnBytes) {
    const NdviCase cases[] = {
        {0.4, 0.1, 153},        // 256 x 0.3 / 0.5 = 153.6
        {0.1, 0.4, 0},          // negative
        {3000.0, 1000.0, 128},  // 256 x 0.5
        {0.0, 0.0, 255},        // both 0
        {0.25, 0.0, 255},       // 256, clipped
        {-5.0, 5.0, 255},       // a sum of 0
        {0.3, 0.29999, 0},      // 256 x 0.00001 / 0.6 = 0.004
        {1e-6, 0.0, 255},
    };
    for (const NdviCase& c : cases) EXPECT_EQ(multi::ndvi_value(c.first, c.second), c.expected) << c.first;
}

TEST(RealValues, LinesOfRealValuesTakeNaNAndValidityAsNoData) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Reals first{0.4, nan, 0.4, 0.4, 2.5};
    const Reals second{0.1, 0.1, nan, 0.1, 0.5};
    const Bytes valid_first{1, 1, 1, 0, 1};
    const Bytes valid_second{1, 1, 1, 1, 1};
    Bytes out(5, 9);
    Bytes valid_out(5, 9);
    multi::ndvi_values_line(first, second, valid_first, valid_second, out, valid_out);
    // 256 x 2 / 3 = 170.67.
    EXPECT_EQ(out, (Bytes{153, 0, 0, 0, 170}));
    EXPECT_EQ(valid_out, (Bytes{255, 0, 0, 0, 255}));

    // 0.4 / 0.1 = 4 with gain 20, offset 3: 83; 2.5 / 0.5 = 5: 103.
    multi::ratio_values_line(first, second, multi::RatioScaling{20.0f, 3.0f}, valid_first, valid_second, out,
                             valid_out);
    EXPECT_EQ(out, (Bytes{83, 0, 0, 0, 103}));
    EXPECT_EQ(valid_out, (Bytes{255, 0, 0, 0, 255}));

    // The mask's range is in FIRST's real values: 0.3 ... 1.0 keeps the first pixel only.
    const Bytes bytes{11, 22, 33, 44, 55};
    multi::mask_values_line(first, bytes, 0.3, 1.0, valid_first, valid_second, out, valid_out);
    EXPECT_EQ(out, (Bytes{11, 0, 33, 0, 0}));
    EXPECT_EQ(valid_out, (Bytes{255, 0, 255, 0, 255}));
}

}  // namespace
