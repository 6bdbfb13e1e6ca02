// sparn-convert import on rasters the tests make with GDAL: every pixel of the
// image file against values worked out here, the header text, the sidecar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "convert_support.h"

namespace hosttools_test {
namespace {

// Test names from the cases' own names.
template <typename Case>
std::string case_name(const testing::TestParamInfo<Case>& param_info) {
    // googletest appends this to the test's name, so names must be unique within a table and hold
    // only characters it accepts there, such as letters and digits.
    return param_info.param.name;
}

// Takes all 503 bytes, not just those up to the end of the text, so comparing two such strings
// also compares what follows the text.
std::string header_string(const std::array<uint8_t, 503>& field) {
    return std::string(field.begin(), field.end());
}

std::string field_text(const std::string& text) {
    return header_string(header_field(text));
}

// Values come line by line with x running fastest, the order the image checks index in. The plain
// function pointer accepts only lambdas that capture nothing.
std::vector<double> pattern(int width, int height, int (*value)(int x, int y)) {
    std::vector<double> values;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) values.push_back(value(x, y));
    }
    return values;
}

TEST(Import, CopiesAnEightBitBandAsItIsAndSaysSoInTheHeader) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(37, 23, "Byte");
    // The factors for x and y differ, so swapped axes or a line length off by one give other
    // values. The sum reaches 538 in the last corner, so the modulo makes the values wrap.
    plan.values = pattern(37, 23, [](int x, int y) { return (x * 7 + y * 13) % 256; });
    ASSERT_TRUE(make_raster(dir / "byte.tif", plan));

    const RunOutcome run = run_convert({"import", "byte.tif", "SCENE"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // 37 x 23 pixels lie within 512 x 256, so there is no note about the size and a good run
    // prints nothing.
    EXPECT_EQ(run.output, "");
    DatFile dat;
    ASSERT_TRUE(read_dat(dir / "SCENE.DAT", dat));
    EXPECT_EQ(dat.lines, 23);
    EXPECT_EQ(dat.line_length, 37);
    EXPECT_EQ(dat.filler, 0);
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            // Lines follow one another without padding: pixel x of line y is at y * 37 + x.
            ASSERT_EQ(dat.values[static_cast<size_t>(y * 37 + x)], (x * 7 + y * 13) % 256) << x << "," << y;
        }
    }
    EXPECT_EQ(header_string(dat.header_text), field_text("From byte.tif, band 1 of 1 (Byte), by sparn-convert.\r\n"
                                                         "8-bit values as they are.\r\n"
                                                         "The whole raster, 37 x 23 pixels.\r\n"));
    // Without georeferencing there is nothing to keep beside the image.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"SCENE.DAT", "byte.tif"}));
}

// A 5 x 2 band small enough for its expected bytes to be written out by hand, with the options
// that choose the scaling.
struct LiteralCase {
    const char* name;
    const char* type;
    std::vector<double> values;  // 5 x 2
    std::optional<double> no_data;
    std::vector<std::string> options;
    std::vector<uint8_t> expected;
    // Only the middle of the header text; the test adds the source line before it and the size
    // line after it.
    const char* scaling_text;
};

// Without this, googletest would print the raw bytes of the struct when a case fails.
void PrintTo(const LiteralCase& c, std::ostream* os) {
    *os << c.name;
}

class ImportLiteral : public testing::TestWithParam<LiteralCase> {};

// Scales of 255 / 1020 and 255 / 1 keep the arithmetic exact, so halves are
// halves and round up. With no-data the valid values go onto 1-255 instead:
// 1 + round(v x 254 / (high - low)).
const LiteralCase LITERAL_CASES[] = {
    {"UInt16WithNoDataOverItsWholeRange",
     "UInt16",
     {0, 100, 250, 333, 1020, 1, 65535, 1020, 510, 7},
     65535,
     {"--percent", "0", "100"},
     // 24.9, 62.25, 82.9, 254, 0.25, 127 and 1.74 steps above 1.
     {1, 26, 63, 84, 255, 1, 0, 255, 128, 3},
     "Scaled linearly from 0 (0 % point) to 1020 (100 % point) onto 1-255, values outside clipped.\r\n"
     "No-data pixels (65535) written as 0, and only they.\r\n"},
    {"Float32WithNaNAndNoDataBetweenGivenValues",
     "Float32",
     {0.0, 0.25, 0.5, 1.0, 1.5, -0.5, std::numeric_limits<double>::quiet_NaN(), -9999, 0.1, 0.9},
     -9999,
     {"--scale", "0", "1"},
     // 0.25 is 63.5 steps, a half that rounds up; 0.1 and 0.9 in single precision are 0.100000001... and
     // 0.899999976..., 25.4 and 228.6 steps.
     {1, 65, 128, 255, 255, 1, 0, 0, 26, 230},
     "Scaled linearly from 0 to 1 onto 1-255, values outside clipped.\r\n"
     "No-data pixels (-9999 and NaN) written as 0, and only they.\r\n"},
    {"Int16InvertedBetweenGivenValues",
     "Int16",
     {-1020, -510, 0, 510, 1020, -2000, 2000, -1, 1, 255},
     std::nullopt,
     {"--scale", "1020", "-1020"},
     {255, 191, 128, 64, 0, 255, 0, 128, 127, 96},
     "Scaled linearly from 1020 to -1020 onto 0-255, values outside clipped.\r\n"},
    {"ByteScaledWhenAsked",
     "Byte",
     {0, 100, 151, 200, 255, 101, 102, 199, 175, 125},
     std::nullopt,
     {"--scale", "100", "200"},
     // 255 / 100 is not exact in binary, so no value here lies on a half.
     {0, 0, 130, 255, 255, 3, 5, 252, 191, 64},
     "Scaled linearly from 100 to 200 onto 0-255, values outside clipped.\r\n"},
};

// Makes the band in the case's type, imports it with the case's options, and compares each byte
// and the whole header field with the literals.
TEST_P(ImportLiteral, WritesTheExpectedValues) {
    const LiteralCase& c = GetParam();
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(5, 2, c.type);
    plan.values = c.values;
    plan.no_data = c.no_data;
    ASSERT_TRUE(make_raster(dir / "in.tif", plan));
    std::vector<std::string> args{"import", "in.tif", "OUT"};
    // The options go behind the source and the name, as a user would type them.
    args.insert(args.end(), c.options.begin(), c.options.end());

    const RunOutcome run = run_convert(args, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    DatFile dat;
    ASSERT_TRUE(read_dat(dir / "OUT.DAT", dat));
    EXPECT_EQ(dat.lines, 2);
    EXPECT_EQ(dat.line_length, 5);
    EXPECT_EQ(dat.values, c.expected);
    // The type name inside the brackets is the GDAL name the raster was made with, so the import
    // has to report the type of the source, not that of its 8-bit result.
    EXPECT_EQ(header_string(dat.header_text),
              field_text(std::string("From in.tif, band 1 of 1 (") + c.type + "), by sparn-convert.\r\n" +
                         c.scaling_text + "The whole raster, 5 x 2 pixels.\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportLiteral, testing::ValuesIn(LITERAL_CASES), case_name<LiteralCase>);

// The default scaling on larger random bands, against a reference worked out
// here: the nearest-rank 2 % and 98 % points of the valid values, then a
// straight line between them.
struct RandomCase {
    const char* name;
    const char* type;
    // The bounds of the random draw, not of the scaling; the 2 % and 98 % points are found from
    // the drawn values and lie inside them.
    double low;
    double high;
    // For UInt16 it is 0, which the draw can also give after rounding, so such pixels count as
    // no-data too. For Float64 it is -1, outside the drawn range.
    std::optional<double> no_data;
    bool with_nan;
};

void PrintTo(const RandomCase& c, std::ostream* os) {
    *os << c.name;
}

class ImportPercentiles : public testing::TestWithParam<RandomCase> {};

// Three cases have gaps and scale onto 1-255; Int16Negative has none and uses 0-255, so both forms
// of the formula are tested.
const RandomCase RANDOM_CASES[] = {
    {"UInt16WithNoData", "UInt16", 0, 4000, 0.0, false},
    {"Int16Negative", "Int16", -3000, 1200, std::nullopt, false},
    {"Float32WithNaN", "Float32", -1.5, 2.5, std::nullopt, true},
    {"Float64WithNoData", "Float64", 1e-3, 7e-3, -1.0, false},
};

// Draws a band, works out the percent points and every output byte itself, and then compares the
// image, the header line and the sidecar with that reference.
TEST_P(ImportPercentiles, ScalesBetweenTheTwoAndNinetyEightPercentPoints) {
    const RandomCase& c = GetParam();
    constexpr int W = 64;
    constexpr int H = 48;
    // The fixed seed makes a failure repeatable. The distributions may draw other numbers with
    // another standard library, so the expected values are computed from what was drawn and not
    // written down.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> spread(c.low, c.high);
    // One number out of twenty decides each special pixel: 0 stands for no-data and 1 for NaN, so
    // about 5 % of the pixels become a gap of either kind, where the case has it.
    std::uniform_int_distribution<int> which(0, 19);
    // Finds "Int" in both Int16 and UInt16. Those bands store whole numbers, so the reference must
    // round before it sorts.
    const bool integral = std::string(c.type).find("Int") != std::string::npos;
    std::vector<double> values;
    for (int i = 0; i < W * H; ++i) {
        double v = spread(random);
        if (integral) v = std::round(v);
        // The file keeps single precision. Without this step the reference would sort and scale
        // values that differ slightly from the stored ones.
        if (std::string(c.type) == "Float32") v = static_cast<float>(v);
        const int pick = which(random);
        if (pick == 0 && c.no_data) v = *c.no_data;
        if (pick == 1 && c.with_nan) v = std::numeric_limits<double>::quiet_NaN();
        values.push_back(v);
    }
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(W, H, c.type);
    plan.values = values;
    plan.no_data = c.no_data;
    ASSERT_TRUE(make_raster(dir / "in.tif", plan));

    // Gaps must stay out of the percent points as well as out of the scaling. NaN needs its own
    // test, since it equals nothing, not even itself.
    auto valid = [&](double v) { return !std::isnan(v) && !(c.no_data && v == *c.no_data); };
    std::vector<double> sorted;
    std::copy_if(values.begin(), values.end(), std::back_inserter(sorted), valid);
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    // Nearest rank counts from 1, hence the - 1 for the index. For the Int16 case all 3,072 values
    // are valid: 2 % is 61.44, so rank 62 and index 61; 98 % is 3,010.56, so rank 3,011 and index
    // 3010.
    const double low = sorted[static_cast<size_t>(std::ceil(2.0 * static_cast<double>(n) / 100.0)) - 1];
    const double high = sorted[static_cast<size_t>(std::ceil(98.0 * static_cast<double>(n) / 100.0)) - 1];

    const RunOutcome run = run_convert({"import", "in.tif", "OUT"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    DatFile dat;
    ASSERT_TRUE(read_dat(dir / "OUT.DAT", dat));
    // Must hold before the loop below uses one index for both vectors.
    ASSERT_EQ(dat.values.size(), values.size());
    // With no-data among the pixels, 0 is theirs alone and the valid values go onto 1-255.
    const bool gaps = c.no_data || c.with_nan;
    // The lowest byte a valid pixel may take; it is part of the scaling, the clamp, the header
    // line and the sidecar checks below.
    const double bottom = gaps ? 1 : 0;
    for (size_t i = 0; i < values.size(); ++i) {
        // Stays 0 for a gap. With gaps present a valid pixel is at least 1, so the two cannot be
        // mixed up.
        int want = 0;
        if (valid(values[i])) {
            // floor(v + 0.5) rounds halves up. The factor is divided out first and then
            // multiplied; another order may differ in the last bit and move a value that lies
            // close to a half to the next byte.
            const double scaled = bottom + std::floor((values[i] - low) * ((255.0 - bottom) / (high - low)) + 0.5);
            // About 2 % of the values lie beyond each point and would leave the byte range; the
            // clamp puts them on bottom or 255.
            want = static_cast<int>(std::clamp(scaled, bottom, 255.0));
        }
        ASSERT_EQ(dat.values[i], want) << "pixel " << i << " value " << values[i];
    }
    char line[200];
    // %.10g prints the points with ten significant digits, and %% gives a single percent sign. The
    // search needs only this one line, since the other header lines are compared in full
    // elsewhere.
    std::snprintf(line, sizeof line, "Scaled linearly from %.10g (2 %% point) to %.10g (98 %% point) onto %d-255", low,
                  high, gaps ? 1 : 0);
    EXPECT_NE(header_string(dat.header_text).find(line), std::string::npos) << header_string(dat.header_text);

    // The sidecar says which byte is no-data and what a byte stands for: low + (byte - bottom) x step.
    const std::string sidecar = read_file(dir / "OUT.GEO");
    // The newline in front ties the match to the start of a line. The entry must be there with
    // gaps and must be missing without them, where 0 is an ordinary value.
    EXPECT_EQ(sidecar.find("\nnodata 0\n") != std::string::npos, gaps) << sidecar;
    // The inverse of the scaling above: the span between the two points divided by 254 or 255
    // steps.
    const double step = (high - low) / (255.0 - bottom);
    double scale = 0;
    double offset = 0;
    // The offset has to stand on the line straight after the scale. A count of 2 shows that both
    // numbers were read.
    ASSERT_EQ(std::sscanf(sidecar.c_str() + sidecar.find("\nscale "), "\nscale %lf\noffset %lf", &scale, &offset), 2)
        << sidecar;
    // Tolerances are fractions of the step because the steps differ widely between the cases:
    // about 16 for Int16 and about 0.00002 for Float64.
    EXPECT_NEAR(scale, step, std::abs(step) * 1e-12);
    // The lowest valid byte must lead back to the low point. With gaps that byte is 1, so the
    // offset itself lies one step below low.
    EXPECT_NEAR(offset + scale * bottom, low, std::abs(step) * 1e-9);
    EXPECT_NEAR(offset + scale * 255, high, std::abs(step) * 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportPercentiles, testing::ValuesIn(RANDOM_CASES), case_name<RandomCase>);

TEST(Import, TakesTheCentreOfEverySampleBlockOfTheWindowAndMovesTheGeoreferencingWithIt) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(40, 30, "Byte");
    plan.values = pattern(40, 30, [](int x, int y) { return x + 3 * y; });
    plan.geotransform = std::array<double, 6>{500000, 10, 0, 4000000, 0, -10};
    plan.epsg = 32633;
    ASSERT_TRUE(make_raster(dir / "scene.tif", plan));

    const RunOutcome run =
        run_convert({"import", "scene.tif", "PART", "--window", "5", "7", "11", "9", "--sample", "3"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    DatFile dat;
    ASSERT_TRUE(read_dat(dir / "PART.DAT", dat));
    EXPECT_EQ(dat.lines, 3);
    EXPECT_EQ(dat.line_length, 4);
    // The centres of the 3 x 3 blocks: pixels 6, 9, 12 and 15 of lines 8, 11 and 14 (0-based); the last
    // column of blocks is cut by the window after 2 pixels, so its centre is the window's last pixel.
    EXPECT_EQ(dat.values, (std::vector<uint8_t>{30, 33, 36, 39, 39, 42, 45, 48, 48, 51, 54, 57}));
    EXPECT_EQ(header_string(dat.header_text),
              field_text("From scene.tif, band 1 of 1 (Byte), by sparn-convert.\r\n"
                         "8-bit values as they are.\r\n"
                         "Window of 11 x 9 pixels from pixel 6, line 8 of 40 x 30, the centre pixel of every 3 x 3 "
                         "block: 4 x 3.\r\n"));

    const std::string sidecar = read_file(dir / "PART.GEO");
    // The corner is that of the window: 500000 + 5 x 10 and 4000000 - 7 x 10. It does not move to
    // the centre pixel that was taken, and the pixels grow from 10 to 30.
    EXPECT_NE(sidecar.find("\ngeotransform 500050 30 0 3999930 0 -30\n"), std::string::npos) << sidecar;
    const size_t srs = sidecar.find("\nsrs ");
    ASSERT_NE(srs, std::string::npos) << sidecar;
    // The search starts one past the newline that opens the srs line, otherwise it would find that
    // same newline. "\nsrs " is five characters, which the next line cuts off.
    const size_t end = sidecar.find('\n', srs + 1);
    // Compared as a reference system and not as a string, so the wording of the definition is free
    // to vary.
    EXPECT_TRUE(same_srs(sidecar.substr(srs + 5, end - srs - 5), 32633)) << sidecar;
}

TEST(Import, TakesTheChosenBand) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(3, 2, "Byte", 3);
    // Band after band, six values each, with the tens digit telling the band: 11 to 16 can only
    // come from band 2.
    plan.values = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26};
    ASSERT_TRUE(make_raster(dir / "rgb.tif", plan));
    const RunOutcome run = run_convert({"import", "rgb.tif", "GREEN.dat", "--band", "2"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    DatFile dat;
    // A typed .dat is the image file's own extension, not part of the name.
    ASSERT_TRUE(read_dat(dir / "GREEN.DAT", dat));
    EXPECT_EQ(dat.values, (std::vector<uint8_t>{11, 12, 13, 14, 15, 16}));
    EXPECT_NE(header_string(dat.header_text).find("band 2 of 3 (Byte)"), std::string::npos);
}

// Imports twice under one name. A sidecar left from the first run would give the second image a
// position it does not have.
TEST(Import, ReplacesTheSidecarOfAnEarlierImportOrRemovesItWhenThereIsNoGeoreferencing) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(4, 4, "Byte");
    plan.values = std::vector<double>(16, 9);
    plan.geotransform = std::array<double, 6>{1, 2, 0, 3, 0, -2};
    ASSERT_TRUE(make_raster(dir / "geo.tif", plan));
    // The same plan is reused, so plain.tif differs from geo.tif only in having no geotransform.
    plan.geotransform.reset();
    ASSERT_TRUE(make_raster(dir / "plain.tif", plan));

    ASSERT_EQ(run_convert({"import", "geo.tif", "X"}, dir.path()).status, 0);
    EXPECT_NE(read_file(dir / "X.GEO").find("geotransform 1 2 0 3 0 -2"), std::string::npos);
    // A geotransform without a spatial reference is kept by itself; no empty srs line may appear.
    EXPECT_EQ(read_file(dir / "X.GEO").find("srs"), std::string::npos) << "no spatial reference was given";
    ASSERT_EQ(run_convert({"import", "plain.tif", "X"}, dir.path()).status, 0);
    EXPECT_FALSE(fs::exists(dir / "X.GEO"));
}

// A raster size around the limits of the image file, with the exact output and the size of the
// image that results.
struct LimitCase {
    const char* name;
    int width;
    int height;
    std::vector<std::string> options;
    int status;
    const char* message;  // the whole output
    // Both sizes are 0 where the import is refused; the test returns before it reads them.
    int pixels;
    int lines;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class ImportLimits : public testing::TestWithParam<LimitCase> {};

// Numbers in the messages are the smallest samples that fit, rounded up: 2,049 pixels into 512
// need 5, and 32,767 lines into 256 need 128. For 8,193 pixels a sample of 2 leaves 4,097, one too
// many, so 3 is named. With --fit, 8 would leave 513 pixels and 9 leaves 456.
const LimitCase LIMIT_CASES[] = {
    {"LineOf4096Pixels",
     4096,
     2,
     {},
     0,
     "sparn-convert: note: BIG.DAT is 4,096 x 2 pixels, more than the 512 x 256 the workbench holds whole: load it in "
     "the "
     "subimage form with line sample 1 and pixel sample 8, or a part of it; or import it with --fit or a --window\n",
     4096,
     2},
    {"LineOf4097PixelsRefused",
     4097,
     2,
     {},
     1,
     "sparn-convert: big.vrt: 4,097 x 2 pixels do not fit an image file, whose lines hold at most 4,096 pixels; take "
     "a part with --window X Y W H or one pixel of every S x S block with --sample S (--sample 2 fits it)\n",
     0,
     0},
    {"LineOf4097PixelsSampled",
     4097,
     2,
     {"--sample", "2"},
     0,
     "sparn-convert: note: BIG.DAT is 2,049 x 1 pixels, more than the 512 x 256 the workbench holds whole: load it in "
     "the "
     "subimage form with line sample 1 and pixel sample 5, or a part of it; or import it with --fit or a --window\n",
     2049,
     1},
    {"LineOf4097PixelsWindowed",
     4097,
     2,
     {"--window", "1", "0", "4096", "2"},
     0,
     "sparn-convert: note: BIG.DAT is 4,096 x 2 pixels, more than the 512 x 256 the workbench holds whole: load it in "
     "the "
     "subimage form with line sample 1 and pixel sample 8, or a part of it; or import it with --fit or a --window\n",
     4096,
     2},
    {"Of32767Lines",
     1,
     32767,
     {},
     0,
     "sparn-convert: note: BIG.DAT is 1 x 32,767 pixels, more than the 512 x 256 the workbench holds whole: load it in "
     "the "
     "subimage form with line sample 128 and pixel sample 1, or a part of it; or import it with --fit or a --window\n",
     1,
     32767},
    // --fit: the smallest sample that brings 4,097 x 2 within 512 pixels is 9.
    {"LineOf4097PixelsFitted",
     4097,
     2,
     {"--fit"},
     0,
     "sparn-convert: note: --fit took line sample 9 and pixel sample 9 (the centre pixel of every 9 x 9 block): "
     "BIG.DAT is 456 x 1 pixels\n",
     456,
     1},
    {"Of32768LinesRefused",
     1,
     32768,
     {},
     1,
     "sparn-convert: big.vrt: 1 x 32,768 pixels do not fit an image file, whose line count is at most 32,767; take "
     "a part with --window X Y W H or one pixel of every S x S block with --sample S (--sample 2 fits it)\n",
     0,
     0},
    {"BothTooLargeRefused",
     8193,
     32768,
     {},
     1,
     "sparn-convert: big.vrt: 8,193 x 32,768 pixels do not fit an image file, whose lines hold at most 4,096 pixels "
     "and whose line count is at most 32,767; take a part with --window X Y W H or one pixel of every S x S block "
     "with --sample S (--sample 3 fits it)\n",
     0,
     0},
};

// Runs one size through the import, compares the whole output, and then checks either that nothing
// was written or that the image has the expected size.
TEST_P(ImportLimits, RefusesWhatTheFormatCannotHoldAndNamesTheWayOut) {
    const LimitCase& c = GetParam();
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    // A virtual raster without sources costs nothing to make, however large; it reads as 0.
    const std::string vrt = "<VRTDataset rasterXSize=\"" + std::to_string(c.width) + "\" rasterYSize=\"" +
                            std::to_string(c.height) + "\"><VRTRasterBand dataType=\"Byte\" band=\"1\"/></VRTDataset>";
    write_file(dir / "big.vrt", std::vector<uint8_t>(vrt.begin(), vrt.end()));
    std::vector<std::string> args{"import", "big.vrt", "BIG"};
    args.insert(args.end(), c.options.begin(), c.options.end());

    const RunOutcome run = run_convert(args, dir.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output, c.message);
    if (c.status != 0) {
        // A refused import leaves the source alone in the directory: no image, no sidecar and no
        // partial file.
        EXPECT_EQ(dir.names(), std::vector<std::string>{"big.vrt"});
        return;
    }
    DatFile dat;
    ASSERT_TRUE(read_dat(dir / "BIG.DAT", dat));
    EXPECT_EQ(dat.line_length, c.pixels);
    EXPECT_EQ(dat.lines, c.lines);
    // The raster reads as 0 everywhere, so each pixel must be 0. The cast gives both sides a
    // signed type, as std::count returns one.
    EXPECT_EQ(std::count(dat.values.begin(), dat.values.end(), 0), static_cast<long>(dat.values.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportLimits, testing::ValuesIn(LIMIT_CASES), case_name<LimitCase>);

// A command line that must fail, with its exit status: 1 when a file or its content is the
// trouble, 2 when the command line itself is wrong.
struct ErrorCase {
    const char* name;
    // The complete arguments from "import" on, passed on unchanged.
    std::vector<std::string> args;
    int status;
    const char* message;  // the whole output, or its start when it ends in "..."
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ImportErrors : public testing::TestWithParam<ErrorCase> {};

// WindowOutside ends at pixel 6 + 3 = 9 of 8. The far window starts one below the largest 64-bit
// signed number, so start plus width would overflow; it must be refused without that sum.
const ErrorCase ERROR_CASES[] = {
    {"MissingFile", {"import", "missing.tif", "X"}, 1, "sparn-convert: missing.tif: no such file\n"},
    {"NotARaster", {"import", "notes.txt", "X"}, 1, "sparn-convert: notes.txt: GDAL cannot read it as a raster (..."},
    {"CutShort", {"import", "cut.tif", "X"}, 1, "sparn-convert: cut.tif: cannot read band 1 (..."},
    {"NoSuchBand",
     {"import", "small.tif", "X", "--band", "2"},
     1,
     "sparn-convert: small.tif: there is no band 2, the file has 1 band\n"},
    {"WindowOutside",
     {"import", "small.tif", "X", "--window", "6", "0", "3", "2"},
     1,
     "sparn-convert: small.tif: the window 6 0 3 2 lies partly outside the raster of 8 x 4 pixels\n"},
    {"WindowSoFarOutThatAddingWouldWrap",
     {"import", "small.tif", "X", "--window", "9223372036854775806", "0", "5", "2"},
     1,
     "sparn-convert: small.tif: the window 9223372036854775806 0 5 2 lies outside the raster of 8 x 4 pixels\n"},
    {"ComplexBand",
     {"import", "complex.tif", "X"},
     1,
     "sparn-convert: complex.tif: band 1 holds complex values (CInt16); only real values make an image\n"},
    {"OutputDirectoryMissing",
     {"import", "small.tif", "nowhere/X"},
     1,
     "sparn-convert: nowhere/X.DAT: cannot write a new file there (no such file or directory)\n"},
    {"OutputIsADirectory",
     {"import", "small.tif", "taken"},
     1,
     "sparn-convert: taken.DAT: cannot replace it (is a directory)\n"},
    {"OptionWithoutValue",
     {"import", "small.tif", "X", "--band"},
     2,
     "sparn-convert: --band needs a value\nusage: ..."},
    {"UnknownOption",
     {"import", "small.tif", "X", "--colour"},
     2,
     "sparn-convert: import has no option --colour\nusage: ..."},
};

// Lays out the same files for every case, runs the command, and compares status, message and
// directory listing.
TEST_P(ImportErrors, SaysWhichFileAndWhyAndLeavesNothingBehind) {
    const ErrorCase& c = GetParam();
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(8, 4, "Byte");
    plan.values.assign(32, 1);
    ASSERT_TRUE(make_raster(dir / "small.tif", plan));
    RasterPlan complex = raster(2, 2, "CInt16");
    complex.values = {1, 2, 3, 4};
    ASSERT_TRUE(make_raster(dir / "complex.tif", complex));
    // A file that exists and opens but is no raster, to be told apart from missing.tif.
    write_file(dir / "notes.txt", {'n', 'o', 't', 'e', 's', '\n'});
    // A GeoTIFF whose pixels were lost: its header still opens.
    RasterPlan cut = raster(300, 200, "UInt16");
    cut.values.assign(60000, 1000);
    ASSERT_TRUE(make_raster(dir / "cut.tif", cut));
    // The pixels alone take 300 x 200 x 2 = 120,000 bytes, so almost all of them are gone. Opening
    // still works and the failure comes when band 1 is read, as the expected message says.
    fs::resize_file(dir / "cut.tif", 1000);
    // A directory under the output's name lets the import get as far as putting its image in place
    // and fail there.
    fs::create_directory(dir / "taken.DAT");
    // Taken after all the files are made, so the comparison at the end shows just what the command
    // added or removed.
    const auto before = dir.names();

    const RunOutcome run = run_convert(c.args, dir.path());
    EXPECT_EQ(run.status, c.status);
    const std::string message = c.message;
    if (message.ends_with("...")) {
        // The three dots are cut off and the rest must open the output. What follows, such as
        // GDAL's own wording or the usage text, is left open.
        EXPECT_TRUE(run.output.starts_with(message.substr(0, message.size() - 3))) << run.output;
    } else {
        EXPECT_EQ(run.output, message);
    }
    // Usage errors are left out here because they print the usage text after the message.
    if (c.status == 1) {
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << "one line: " << run.output;
    }
    // Even an import that fails late, on its output, must have cleared away whatever it had begun
    // to write.
    EXPECT_EQ(dir.names(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportErrors, testing::ValuesIn(ERROR_CASES), case_name<ErrorCase>);

// Unlike a typed .dat, the ".4" belongs to the name and stays in it. The import still succeeds
// with status 0, and the output is a note, not an error.
TEST(Import, NotesANameTheWorkbenchCannotType) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(2, 2, "Byte");
    plan.values = {1, 2, 3, 4};
    ASSERT_TRUE(make_raster(dir / "in.tif", plan));
    const RunOutcome run = run_convert({"import", "in.tif", "band.4"}, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "sparn-convert: note: the workbench cuts a typed name at its first blank or \".\", so it cannot load "
              "band.4.DAT; a NAME without them can be loaded\n");
    EXPECT_TRUE(fs::exists(dir / "band.4.DAT"));
}

}  // namespace
}  // namespace hosttools_test
