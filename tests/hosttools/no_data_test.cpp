// No-data kept apart in sparn-filter and sparn-calc on scenes: a collar of
// no-data around a rotated scene, a NaN band, a band with a mask band and a
// 16-bit pair. Every output's no-data positions are compared with the input's
// and its values with models written here from the definitions: GRASS
// r.neighbors' window over the non-null cells for the filters, the NDVI of the
// real values for the two-band indices.
#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "convert_support.h"

namespace hosttools_test {
namespace {

using Bytes = std::vector<uint8_t>;

// The turned square reaches 17 x (cos 30 + sin 30) = 23.2 pixels from the centre (30.5, 23.5), so
// it just fits into 61 x 47. It covers rows 1 to 46 and touches the last row at columns 24 and 25,
// so the border rules are tried on valid pixels as well. Changing the size or the 17 changes this.
constexpr int WIDTH = 61;
constexpr int HEIGHT = 47;

// A square scene turned by 30 degrees inside its bounding box, as a warp
// leaves it: outside the square every pixel is no-data.
Bytes collar_validity(int width, int height) {
    Bytes valid(static_cast<size_t>(width) * static_cast<size_t>(height));
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    const double c = std::cos(0.5236);
    const double s = std::sin(0.5236);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Turns the pixel's offset from the centre into the square's own axes; there, being
            // inside is just two limits of 17 on either side.
            const double u = (x - cx) * c - (y - cy) * s;
            const double v = (x - cx) * s + (y - cy) * c;
            valid[static_cast<size_t>(y * width + x)] = std::abs(u) < 17 && std::abs(v) < 17 ? 1 : 0;
        }
    }
    return valid;
}

// Random values on the valid pixels (never the no-data byte), the no-data byte elsewhere.
Bytes collar_values(const Bytes& valid, uint32_t seed, uint8_t no_data) {
    // A number is drawn for no-data pixels as well, so a pixel's value depends on the seed and its
    // position and not on the mask. A draw that hits the no-data byte moves up by one: 0 becomes
    // 1, and 255 wraps round to 0 through the cast. Valid pixels therefore never hold the no-data
    // byte.
    std::mt19937 random(seed);
    Bytes values(valid.size());
    for (size_t i = 0; i < valid.size(); ++i) {
        uint8_t v = static_cast<uint8_t>(random() % 256);
        if (v == no_data) v = static_cast<uint8_t>(no_data + 1);
        values[i] = valid[i] != 0 ? v : no_data;
    }
    return values;
}

struct Band {
    Bytes values;
    Bytes mask;  // GDAL's mask band: 255 valid, 0 no-data
    // GDAL's GMF_ bits, which tell where the mask comes from; the bytes of the mask alone do not.
    int mask_flags = 0;
    // Empty when the band declares no NoData value, which several tests require.
    std::optional<double> no_data;
    double scale = 1;
    double offset = 0;
    // Needed beside scale because GDAL reports a scale of 1 for a band that has none.
    bool has_scale = false;
    std::string units_item;
};

// Collects what the tests compare from band 1. It registers no GDAL drivers itself, so they have
// to be registered before the call. Its checks are EXPECT because it returns a value, and a file
// that does not open gives an empty Band.
Band read_output(const fs::path& path) {
    Band band;
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    EXPECT_TRUE(dataset) << path;
    if (!dataset) return band;
    GDALRasterBand* b = dataset->GetRasterBand(1);
    const int w = dataset->GetRasterXSize();
    const int h = dataset->GetRasterYSize();
    band.values.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    band.mask.resize(band.values.size());
    EXPECT_EQ(b->RasterIO(GF_Read, 0, 0, w, h, band.values.data(), w, h, GDT_Byte, 0, 0, nullptr), CE_None);
    band.mask_flags = b->GetMaskFlags();
    EXPECT_EQ(b->GetMaskBand()->RasterIO(GF_Read, 0, 0, w, h, band.mask.data(), w, h, GDT_Byte, 0, 0, nullptr),
              CE_None);
    int has = 0;
    const double no_data = b->GetNoDataValue(&has);
    if (has != 0) band.no_data = no_data;
    int has_scale = 0;
    band.scale = b->GetScale(&has_scale);
    band.has_scale = has_scale != 0;
    band.offset = b->GetOffset();
    // GDAL returns null for a metadata item that is not there, and a string must not be built from
    // null; units_item then stays empty.
    if (const char* item = b->GetMetadataItem("SPARN_UNITS")) band.units_item = item;
    return band;
}

// The output's no-data positions are exactly the expected ones, and GDAL sees them as a mask of the dataset.
void expect_same_no_data(const Band& out, const Bytes& valid, const std::string& what) {
    // The flag is checked apart from the bytes because a NoData value alone also gives a mask band
    // with the right bytes, but without GMF_PER_DATASET.
    EXPECT_EQ(out.mask_flags & GMF_PER_DATASET, GMF_PER_DATASET) << what << ": no mask band";
    // The two directions are counted apart, and reported once after the loop, so a failure tells
    // whether no-data leaked into the image or valid pixels were lost, without a message for each
    // pixel.
    size_t became_valid = 0;
    size_t became_no_data = 0;
    for (size_t i = 0; i < valid.size(); ++i) {
        if (valid[i] == 0 && out.mask[i] != 0) ++became_valid;
        if (valid[i] != 0 && out.mask[i] == 0) ++became_no_data;
    }
    EXPECT_EQ(became_valid, 0u) << what << ": no-data pixels made valid";
    EXPECT_EQ(became_no_data, 0u) << what << ": valid pixels made no-data";
}

// The window model: the valid values of the 3 x 3 window around (x, y).
std::vector<int> valid_window(const Bytes& values, const Bytes& valid, int width, int x, int y) {
    // Nothing checks the bounds here: the caller must keep x and y at least one pixel away from
    // the border. The result holds up to nine values, row by row, the centre among them if it is
    // valid; around a valid centre it is never empty.
    std::vector<int> window;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const auto i = static_cast<size_t>((y + dy) * width + x + dx);
            if (valid[i] != 0) window.push_back(values[i]);
        }
    }
    return window;
}

// Takes its own copy, since it has to sort. An even count gives the mean of the two middle values
// with halves rounded up: 3 and 4 give 3.5 and so 4. The list must not be empty, or the index n /
// 2 - 1 would wrap.
int median_of(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double m = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    return static_cast<int>(std::floor(m + 0.5));
}

// Rounds halves up, as the median does: 1 and 2 give 1.5 and so 2. Values of at least 1 cannot
// give a mean of 0. An empty list would divide by zero.
int mean_of(const std::vector<int>& v) {
    double sum = 0;
    for (int x : v) sum += x;
    return static_cast<int>(std::floor(sum / static_cast<double>(v.size()) + 0.5));
}

// The variance divides by the count, not by the count less one: 0 and 10 have the mean 5 and
// squares of 50 in sum, so 25. Results above 255 are cut there, as for 0 and 40 with 400. The 1e-9
// lifts a half that rounding of the mean left slightly too low. A lone valid pixel gives 0, so 0
// is a proper result here.
int variance_of(const std::vector<int>& v) {
    double mean = 0;
    for (int x : v) mean += x;
    mean /= static_cast<double>(v.size());
    double squares = 0;
    for (int x : v) squares += (x - mean) * (x - mean);
    return std::min(255, static_cast<int>(std::floor(squares / static_cast<double>(v.size()) + 0.5 + 1e-9)));
}

// The weighted mean of the valid pixels with weights 1 ... 9 (the editor's kernel), truncated.
int kernel_of(const Bytes& values, const Bytes& valid, int width, int x, int y) {
    long sum = 0;
    long weights = 0;
    int weight = 1;
    for (int dy = -1; dy <= 1; ++dy) {
        // The weight advances in the loop header, so the continue for a no-data pixel still moves
        // it on and each weight stays tied to its place in the window. With the first pixel
        // missing, the rest keep 2 to 9 and the divisor is 44 and not 45.
        for (int dx = -1; dx <= 1; ++dx, ++weight) {
            const auto i = static_cast<size_t>((y + dy) * width + x + dx);
            if (valid[i] == 0) continue;
            sum += weight * values[i];
            weights += weight;
        }
    }
    // Whole-number division truncates: 4499 / 45 gives 99. The divisor is above zero as long as
    // the centre is valid, and inputs of at least 1 give a result of at least 1.
    return static_cast<int>(sum / weights);
}

using PixelModel = std::function<int(const Bytes& values, const Bytes& valid, int width, int x, int y)>;

struct FilterCase {
    // The filter's name comes first and its options follow; the test puts the two file names
    // between them.
    std::vector<std::string> args;
    PixelModel inner;  // the value of a valid inner pixel
    // Whether the output still declares a NoData value beside its mask. That needs a byte which no
    // valid result can take, so it is false for filters that can give 0 on a valid pixel.
    bool keeps_no_data_value;
};

// Reuses the window model with dummy values, since the number of valid pixels is all that matters
// here; nine means that none is missing.
int window_all_valid(const Bytes& valid, int width, int x, int y) {
    return static_cast<int>(valid_window(Bytes(valid.size(), 1), valid, width, x, y).size()) == 9;
}

const std::vector<FilterCase>& filter_cases() {
    static const std::vector<FilterCase> cases = {
        {{"median"},
         [](const Bytes& v, const Bytes& ok, int w, int x, int y) { return median_of(valid_window(v, ok, w, x, y)); },
         true},
        {{"smooth"},
         [](const Bytes& v, const Bytes& ok, int w, int x, int y) { return mean_of(valid_window(v, ok, w, x, y)); },
         true},
        {{"texture"},
         [](const Bytes& v, const Bytes& ok, int w, int x, int y) { return variance_of(valid_window(v, ok, w, x, y)); },
         false},
        {{"3x3"}, kernel_of, true},
        // An edge kernel: 8 x centre - the eight around it + 128, clipped; a window with no-data keeps the centre.
        {{"3x3", "--kernel", "-1 -1 -1 -1 8 -1 -1 -1 -1"},
         [](const Bytes& v, const Bytes& ok, int w, int x, int y) {
             // Widens the byte to int, because the sum below can fall below zero or pass 255
             // before it is clipped.
             const auto at = [&](int dx, int dy) { return int{v[static_cast<size_t>((y + dy) * w + x + dx)]}; };
             if (!window_all_valid(ok, w, x, y)) return at(0, 0);
             // The loop below subtracts the centre along with its neighbours, so it starts with
             // nine times the centre to leave eight. A flat window of 50s gives 450 + 128 - 450 =
             // 128; a centre of 100 among 50s gives 528, clipped to 255.
             int sum = 9 * at(0, 0) + 128;
             for (int dy = -1; dy <= 1; ++dy)
                 for (int dx = -1; dx <= 1; ++dx) sum -= at(dx, dy);
             return std::clamp(sum, 0, 255);
         },
         false},
    };
    return cases;
}

TEST(NoDataCollar, NoFilterTurnsANoDataPixelValidOrAValidPixelNoData) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const Bytes valid = collar_validity(WIDTH, HEIGHT);
    const Bytes values = collar_values(valid, 26, 0);
    RasterPlan plan = raster(WIDTH, HEIGHT, "Byte");
    plan.values.assign(values.begin(), values.end());
    plan.no_data = 0;
    plan.geotransform = std::array<double, 6>{600000, 30, 0, 5000000, 0, -30};
    plan.epsg = 32633;
    ASSERT_TRUE(make_raster(dir / "warped.tif", plan));
    for (const FilterCase& c : filter_cases()) {
        // Builds filter, input, output, then the options. The output name is the same for each
        // case, so a run has to replace the result of the one before.
        std::vector<std::string> args = {c.args[0], "warped.tif", "out.tif"};
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        const RunOutcome run = run_program(SPARN_FILTER, args, dir.path());
        ASSERT_EQ(run.status, 0) << run.output;
        const Band out = read_output(dir / "out.tif");
        // The last argument names the case in messages: the filter, or the kernel's numbers, which
        // tell the two 3x3 cases apart.
        const std::string what = c.args.back();
        expect_same_no_data(out, valid, what);
        size_t wrong = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const auto i = static_cast<size_t>(y * WIDTH + x);
                const bool border = x == 0 || y == 0 || x == WIDTH - 1 || y == HEIGHT - 1;
                // Border and no-data pixels must keep their input byte. The test for the border
                // also has to come before the model is called, because the model reads the full
                // window and would leave the image there.
                const int expected = border || valid[i] == 0 ? values[i] : c.inner(values, valid, WIDTH, x, y);
                if (out.values[i] != expected) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0u) << what;
        // The mean and the median of bytes 1-255 never reach 0: the NoData value stays beside the mask.
        EXPECT_EQ(out.no_data.has_value(), c.keeps_no_data_value) << what;
    }
}

TEST(NoDataCollar, TheGradientOfABlockWithNoDataKeepsItsPixelAndItsNoData) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const Bytes valid = collar_validity(WIDTH, HEIGHT);
    const Bytes values = collar_values(valid, 7, 0);
    RasterPlan plan = raster(WIDTH, HEIGHT, "Byte");
    plan.values.assign(values.begin(), values.end());
    plan.no_data = 0;
    ASSERT_TRUE(make_raster(dir / "warped.tif", plan));
    ASSERT_EQ(run_program(SPARN_FILTER, {"gradient", "warped.tif", "out.tif"}, dir.path()).status, 0);
    const Band out = read_output(dir / "out.tif");
    expect_same_no_data(out, valid, "gradient");
    // A flat block has a gradient of 0, so 0 can be a valid result and cannot serve as a NoData
    // value as well.
    EXPECT_FALSE(out.no_data.has_value());
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            // Gives an index here and not a value, so that the same helper reaches into the values
            // and into the validity.
            const auto at = [&](int dx, int dy) { return static_cast<size_t>((y + dy) * WIDTH + x + dx); };
            // The block lies to the right of and below its pixel, so the last column and the last
            // row have no full block and keep their byte. The flag is tested first below and keeps
            // the other indices inside the image.
            const bool last = x == WIDTH - 1 || y == HEIGHT - 1;
            int expected = values[at(0, 0)];
            if (!last && valid[at(0, 0)] && valid[at(1, 0)] && valid[at(0, 1)] && valid[at(1, 1)]) {
                // The two diagonal differences are added and wrap at 256 instead of being clipped:
                // 254 + 254 = 508 gives 252.
                expected =
                    (std::abs(values[at(0, 0)] - values[at(1, 1)]) + std::abs(values[at(0, 1)] - values[at(1, 0)])) %
                    256;
            }
            ASSERT_EQ(out.values[at(0, 0)], expected) << x << ", " << y;
        }
    }
}

// Makes band 1 of path with a mask of the dataset's own (GDAL's internal per-dataset mask).
bool make_masked_scene(const fs::path& path, const Bytes& values, const Bytes& valid, int width, int height) {
    // Returns false when the file cannot be created or a step fails; after a failure the ok chain
    // skips the remaining writes. The internal-mask option must be set before CreateMaskBand and
    // is taken back afterwards, since it holds for the whole process. The dataset closes on
    // return, so the file is complete before a program reads it.
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    CPLSetConfigOption("GDAL_TIFF_INTERNAL_MASK", "YES");
    GDALDatasetUniquePtr dataset(driver->Create(path.c_str(), width, height, 1, GDT_Byte, nullptr));
    if (!dataset) return false;
    // RasterIO takes a pointer to non-const data even when it writes to the file, hence the copy
    // of the const input.
    Bytes copy = values;
    Bytes mask(valid.size());
    for (size_t i = 0; i < valid.size(); ++i) mask[i] = valid[i] != 0 ? 255 : 0;
    bool ok = dataset->GetRasterBand(1)->RasterIO(GF_Write, 0, 0, width, height, copy.data(), width, height, GDT_Byte,
                                                  0, 0, nullptr) == CE_None;
    ok = ok && dataset->CreateMaskBand(GMF_PER_DATASET) == CE_None;
    ok = ok && dataset->GetRasterBand(1)->GetMaskBand()->RasterIO(GF_Write, 0, 0, width, height, mask.data(), width,
                                                                  height, GDT_Byte, 0, 0, nullptr) == CE_None;
    CPLSetConfigOption("GDAL_TIFF_INTERNAL_MASK", nullptr);
    return ok;
}

TEST(NoDataMaskBand, AMaskedBandIsFilteredOverItsValidPixelsAndKeepsItsMask) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const Bytes valid = collar_validity(WIDTH, HEIGHT);
    // Valid pixels may be 0 here: only the mask says what is no-data.
    std::mt19937 random(3);
    Bytes values(valid.size());
    for (uint8_t& v : values) v = static_cast<uint8_t>(random() % 256);
    // Puts a 0 on every 17th pixel so that valid zeros surely occur and do not depend on the draw.
    // A filter that took 0 for no-data would then miss them in its medians.
    for (size_t i = 0; i < values.size(); i += 17) values[i] = 0;
    ASSERT_TRUE(make_masked_scene(dir / "masked.tif", values, valid, WIDTH, HEIGHT));
    ASSERT_EQ(run_program(SPARN_FILTER, {"median", "masked.tif", "out.tif"}, dir.path()).status, 0);
    const Band out = read_output(dir / "out.tif");
    expect_same_no_data(out, valid, "median");
    // A mask leaves no byte free: no NoData value.
    EXPECT_FALSE(out.no_data.has_value());
    for (int y = 1; y + 1 < HEIGHT; ++y) {
        for (int x = 1; x + 1 < WIDTH; ++x) {
            const auto i = static_cast<size_t>(y * WIDTH + x);
            if (valid[i] == 0) continue;
            ASSERT_EQ(out.values[i], median_of(valid_window(values, valid, WIDTH, x, y))) << x << ", " << y;
        }
    }
}

// A band beside an alpha band: transparent pixels are no-data.
TEST(NoDataMaskBand, AnAlphaBandMasksTheBandItAccompanies) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const Bytes valid = collar_validity(WIDTH, HEIGHT);
    std::mt19937 random(9);
    Bytes values(valid.size());
    for (uint8_t& v : values) v = static_cast<uint8_t>(random() % 256);
    RasterPlan plan = raster(WIDTH, HEIGHT, "Byte", 2);
    plan.values.assign(values.begin(), values.end());
    // Band 2 follows band 1 in the plan: opaque 255 on valid pixels, transparent 0 elsewhere.
    for (const uint8_t v : valid) plan.values.push_back(v != 0 ? 255 : 0);
    ASSERT_TRUE(make_raster(dir / "rgba.tif", plan));
    {
        // Opens the finished file again for update, just to mark band 2 as alpha, which makes GDAL
        // derive the mask of band 1 from it. The block closes the dataset, so the change is on
        // disk before sparn-filter runs.
        GDALDatasetUniquePtr dataset(GDALDataset::Open((dir / "rgba.tif").c_str(), GDAL_OF_RASTER | GDAL_OF_UPDATE));
        ASSERT_TRUE(dataset);
        dataset->GetRasterBand(2)->SetColorInterpretation(GCI_AlphaBand);
    }
    ASSERT_EQ(run_program(SPARN_FILTER, {"smooth", "rgba.tif", "out.tif"}, dir.path()).status, 0);
    const Band out = read_output(dir / "out.tif");
    // The input has an alpha band, but the output has to carry the same no-data as a mask.
    expect_same_no_data(out, valid, "smooth beside alpha");
    for (int y = 1; y + 1 < HEIGHT; ++y) {
        for (int x = 1; x + 1 < WIDTH; ++x) {
            const auto i = static_cast<size_t>(y * WIDTH + x);
            if (valid[i] == 0) continue;
            ASSERT_EQ(out.values[i], mean_of(valid_window(values, valid, WIDTH, x, y))) << x << ", " << y;
        }
    }
}

TEST(NoDataNaN, ANaNBandScaledOntoBytesIsSmoothedOverItsValidPixelsAndKeepsItsUnits) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const Bytes valid = collar_validity(WIDTH, HEIGHT);
    // The plan sets no NoData value: NaN itself is the one sign of no-data in this raster.
    RasterPlan plan = raster(WIDTH, HEIGHT, "Float32");
    std::mt19937 random(5);
    for (size_t i = 0; i < valid.size(); ++i)
        plan.values.push_back(valid[i] != 0 ? 200.0 + static_cast<double>(random() % 25000) / 10.0 : std::nan(""));
    ASSERT_TRUE(make_raster(dir / "dem.tif", plan));
    // As import scales with --scale 200 2700: 1 + round((v - 200) x 254 / 2500), NaN apart.
    Bytes bytes(valid.size());
    // The bytes the filter is expected to work on: 200 becomes 1, 1450 becomes 1 + 127 = 128, and
    // values close to 2700 become 255. The lower limit of 1 keeps 0 for NaN pixels. The smoothing
    // is then modelled on these bytes and not on the floating-point heights.
    for (size_t i = 0; i < valid.size(); ++i) {
        const double v = plan.values[i];
        bytes[i] =
            valid[i] == 0 ? 0 : static_cast<uint8_t>(std::clamp(1 + std::round((v - 200) * 254 / 2500), 1.0, 255.0));
    }
    ASSERT_EQ(
        run_program(SPARN_FILTER, {"smooth", "dem.tif", "smooth.tif", "--scale", "200", "2700"}, dir.path()).status, 0);
    const Band smooth = read_output(dir / "smooth.tif");
    expect_same_no_data(smooth, valid, "smooth");
    for (int y = 1; y + 1 < HEIGHT; ++y) {
        for (int x = 1; x + 1 < WIDTH; ++x) {
            const auto i = static_cast<size_t>(y * WIDTH + x);
            if (valid[i] == 0) continue;
            ASSERT_EQ(smooth.values[i], mean_of(valid_window(bytes, valid, WIDTH, x, y))) << x << ", " << y;
        }
    }
    // Byte b stands for 200 + (b - 1) x 2500 / 254 metres, as the input's bytes do.
    EXPECT_TRUE(smooth.has_scale);
    // One byte step is 2500 / 254 = 9.84. Byte 1 stands for 200, so the offset, which belongs to
    // byte 0, lies one step lower, at about 190.16.
    EXPECT_NEAR(smooth.scale, 2500.0 / 254, 1e-9);
    EXPECT_NEAR(smooth.offset, 200 - 2500.0 / 254, 1e-9);
    EXPECT_EQ(smooth.units_item, "");
    // The texture is not in metres, and says so.
    ASSERT_EQ(
        run_program(SPARN_FILTER, {"texture", "dem.tif", "texture.tif", "--scale", "200", "2700"}, dir.path()).status,
        0);
    const Band texture = read_output(dir / "texture.tif");
    expect_same_no_data(texture, valid, "texture");
    // A variance of scaled bytes cannot be turned back into a height by a scale and an offset, so
    // the output must not declare them.
    EXPECT_FALSE(texture.has_scale);
    EXPECT_NE(texture.units_item.find("not in the input's units"), std::string::npos) << texture.units_item;
}

// The workbench's NDVI of two real values: 256 (a - b) / (a + b), truncated, negative as 0, a zero sum as 255.
int ndvi_of(double a, double b) {
    // Takes doubles so that it serves bytes and reflectances alike: 3 and 1 give 256 x 2 / 4 =
    // 128, while 1 and 3 give -128 and so 0.
    if (a + b == 0) return 255;
    const double v = 256.0 * (a - b) / (a + b);
    return v >= 255 ? 255 : v <= 0 ? 0 : static_cast<int>(v);
}

TEST(NoDataCollar, NdviOfTheCollarSceneIsNoDataWhereEitherBandIsAndNeverBorrowsAValue) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const Bytes valid = collar_validity(WIDTH, HEIGHT);
    // The red band loses a few more pixels than the near-infrared one.
    Bytes valid_red = valid;
    for (size_t i = 0; i < valid_red.size(); i += 13) valid_red[i] = 0;
    const Bytes nir = collar_values(valid, 40, 0);
    const Bytes red = collar_values(valid_red, 41, 0);
    RasterPlan plan = raster(WIDTH, HEIGHT, "Byte", 2);
    plan.values.assign(nir.begin(), nir.end());
    plan.values.insert(plan.values.end(), red.begin(), red.end());
    plan.no_data = 0;
    ASSERT_TRUE(make_raster(dir / "scene.tif", plan));
    // Both bands come from one file here; --bands names them in the order near-infrared, red.
    const RunOutcome run = run_program(SPARN_CALC, {"ndvi", "scene.tif", "ndvi.tif", "--bands", "1,2"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    const Band out = read_output(dir / "ndvi.tif");
    Bytes both(valid.size());
    size_t negative = 0;
    for (size_t i = 0; i < both.size(); ++i) {
        both[i] = valid[i] != 0 && valid_red[i] != 0 ? 1 : 0;
        if (both[i] == 0) continue;
        ASSERT_EQ(out.values[i], ndvi_of(nir[i], red[i])) << i;
        // Counts the valid pixels whose result is 0 because red exceeds near-infrared.
        if (nir[i] < red[i]) ++negative;
    }
    expect_same_no_data(out, both, "ndvi");
    // The collar is not 255 "most vegetated", and a negative NDVI (0) stays a valid pixel: no NoData value at all.
    EXPECT_FALSE(out.no_data.has_value());
    // Makes sure that the case was really met: without enough negative pixels, the check that a 0
    // stays valid would prove little.
    EXPECT_GT(negative, 100u);
}

TEST(NoDataCollar, TwoImageOperationsOnBytesMarkNoDataWhereEitherInputIs) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const Bytes valid = collar_validity(WIDTH, HEIGHT);
    // The second image is valid in the collar of the first and has holes of its own at every 7th
    // pixel, so each input brings no-data that the other lacks.
    Bytes valid_second(valid.size(), 1);
    for (size_t i = 0; i < valid_second.size(); i += 7) valid_second[i] = 0;
    const Bytes a = collar_values(valid, 50, 0);
    // The no-data bytes differ on purpose: 255 is a valid value in a, and 0 is one in b. Applying
    // one file's no-data byte to the other would lose valid pixels.
    const Bytes b = collar_values(valid_second, 51, 255);
    RasterPlan first = raster(WIDTH, HEIGHT, "Byte");
    first.values.assign(a.begin(), a.end());
    first.no_data = 0;
    RasterPlan second = raster(WIDTH, HEIGHT, "Byte");
    second.values.assign(b.begin(), b.end());
    second.no_data = 255;
    ASSERT_TRUE(make_raster(dir / "a.tif", first));
    ASSERT_TRUE(make_raster(dir / "b.tif", second));
    Bytes both(valid.size());
    for (size_t i = 0; i < both.size(); ++i) both[i] = valid[i] != 0 && valid_second[i] != 0 ? 1 : 0;
    // a + 2b + 3, rounded and clipped; SECOND where FIRST lies in 100-200.
    ASSERT_EQ(run_program(SPARN_CALC, {"arith", "a.tif", "b.tif", "arith.tif"}, dir.path()).status, 0);
    ASSERT_EQ(
        run_program(SPARN_CALC, {"mask", "a.tif", "b.tif", "mask.tif", "--range", "100", "200"}, dir.path()).status, 0);
    const Band arith = read_output(dir / "arith.tif");
    const Band mask = read_output(dir / "mask.tif");
    expect_same_no_data(arith, both, "arith");
    expect_same_no_data(mask, both, "mask");
    EXPECT_FALSE(arith.no_data.has_value());
    for (size_t i = 0; i < both.size(); ++i) {
        if (both[i] == 0) continue;
        // 100 and 50 give 100 + 100 + 3 = 203; 200 and 100 give 403, cut to 255.
        ASSERT_EQ(arith.values[i], std::min(255, a[i] + 2 * b[i] + 3)) << i;
        // Both ends of the range count as inside. A pixel outside it gives 0, which remains a
        // valid result and is not no-data.
        ASSERT_EQ(mask.values[i], a[i] >= 100 && a[i] <= 200 ? b[i] : 0) << i;
    }
}

// A 16-bit pair of reflectances (scale 0.0001) with no-data 0 around it.
struct SixteenBitPair {
    // Real values, the scale already applied; they are what the models compute on, while the files
    // hold the stored whole numbers.
    std::vector<double> nir;
    std::vector<double> red;
    // One validity for both bands.
    Bytes valid;
};

// Writes B5.TIF (near-infrared) and B4.TIF (red) into dir and returns what they stand for.
// Failures are reported with EXPECT because the function returns a value.
SixteenBitPair make_pair(const fs::path& dir) {
    SixteenBitPair pair;
    pair.valid = collar_validity(WIDTH, HEIGHT);
    std::mt19937 random(16);
    RasterPlan nir = raster(WIDTH, HEIGHT, "UInt16");
    RasterPlan red = raster(WIDTH, HEIGHT, "UInt16");
    for (const uint8_t v : pair.valid) {
        // Valid pixels start at 1, so a stored 0 is no-data alone. Both bands draw in turn from
        // one generator, so adding or dropping a draw changes both.
        nir.values.push_back(v != 0 ? static_cast<double>(1 + random() % 60000) : 0.0);
        red.values.push_back(v != 0 ? static_cast<double>(1 + random() % 30000) : 0.0);
    }
    nir.no_data = 0;
    red.no_data = 0;
    nir.scale_offset = std::pair{0.0001, 0.0};
    red.scale_offset = std::pair{0.0001, 0.0};
    EXPECT_TRUE(make_raster(dir / "B5.TIF", nir));
    EXPECT_TRUE(make_raster(dir / "B4.TIF", red));
    for (size_t i = 0; i < pair.valid.size(); ++i) {
        // A stored 25000 stands for 2.5. On no-data pixels this gives 0, which the tests skip by
        // way of valid.
        pair.nir.push_back(nir.values[i] * 0.0001);
        pair.red.push_back(red.values[i] * 0.0001);
    }
    return pair;
}

TEST(RealValues, NdviOfASixteenBitPairIsTheNdviOfItsRealValuesOnEveryValidPixel) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const SixteenBitPair pair = make_pair(dir.path());
    const RunOutcome run = run_program(SPARN_CALC, {"ndvi", "B5.TIF", "B4.TIF", "ndvi.tif"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    const Band out = read_output(dir / "ndvi.tif");
    expect_same_no_data(out, pair.valid, "ndvi");
    // Matches are counted and compared with the number of valid pixels, so a failure shows how
    // many are wrong in a single message.
    size_t right = 0;
    size_t valid = 0;
    for (size_t i = 0; i < pair.valid.size(); ++i) {
        if (pair.valid[i] == 0) continue;
        ++valid;
        if (out.values[i] == ndvi_of(pair.nir[i], pair.red[i])) ++right;
    }
    EXPECT_EQ(right, valid);

    // The ratio with the workbench's starting box, on the real values in single precision.
    ASSERT_EQ(
        run_program(SPARN_CALC, {"ratio", "B5.TIF", "B4.TIF", "ratio.tif", "--gain", "20", "--offset", "3"}, dir.path())
            .status,
        0);
    const Band ratio = read_output(dir / "ratio.tif");
    expect_same_no_data(ratio, pair.valid, "ratio");
    for (size_t i = 0; i < pair.valid.size(); ++i) {
        if (pair.valid[i] == 0) continue;
        // The division is done in float and then widened. In double it could land on the other
        // side of a whole number, and the truncation below would then give a neighbouring byte.
        // Inputs of 2 and 0.5 give 4, and 20 x 4 + 3 = 83.
        const double r = static_cast<float>(pair.nir[i]) / static_cast<float>(pair.red[i]);
        const double v = 20.0 * r + 3;
        ASSERT_EQ(ratio.values[i], v >= 255 ? 255 : static_cast<int>(v)) << i;
    }

    // The mask's range is in FIRST's reflectance; SECOND's bytes need one scaling.
    ASSERT_EQ(run_program(SPARN_CALC,
                          {"mask", "B5.TIF", "B4.TIF", "mask.tif", "--range", "0.2", "0.4", "--scale", "0", "30000"},
                          dir.path())
                  .status,
              0);
    const Band mask = read_output(dir / "mask.tif");
    expect_same_no_data(mask, pair.valid, "mask");
    for (size_t i = 0; i < pair.valid.size(); ++i) {
        if (pair.valid[i] == 0) continue;
        // Goes back to the stored number; rounding removes the small error left by multiplying by
        // 0.0001 and dividing by it again.
        const double stored = std::round(pair.red[i] / 0.0001);
        // With --scale 0 30000 a stored 15000 gives 1 + 127 = 128, and the lowest valid values
        // give 1, so that 0 stays apart.
        const auto red_byte = static_cast<int>(std::clamp(1 + std::round(stored * 254 / 30000), 1.0, 255.0));
        // The range is tested on near-infrared reflectance, so 0.2 to 0.4 means stored values of
        // about 2000 to 4000. The result is red's byte, or a valid 0 outside the range.
        ASSERT_EQ(mask.values[i], pair.nir[i] >= 0.2 && pair.nir[i] <= 0.4 ? red_byte : 0) << i;
    }
}

struct RefusalCase {
    std::vector<std::string> args;
    std::string message;
};

TEST(RealValues, APerBandStretchNeverFeedsATwoBandOperation) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    // The files are all that is needed here, so the returned values are dropped.
    make_pair(dir.path());
    // The message is compared as a whole, with its line end. In the last case it names B4.TIF and
    // not B5.TIF: the mask's range applies to the real values of the first image, so it is the
    // second whose bytes need a scaling. For arith both need one, and the first is named.
    const RefusalCase cases[] = {
        {{"ndvi", "B5.TIF", "B4.TIF", "out.tif", "--percent", "2", "98"},
         "sparn-calc: ndvi computes on the bands' real values (their scale and offset applied) and takes no --scale "
         "or --percent\n"},
        {{"ratio", "B5.TIF", "B4.TIF", "out.tif", "--gain", "1", "--offset", "0", "--scale", "0", "9"},
         "sparn-calc: ratio computes on the bands' real values (their scale and offset applied) and takes no --scale "
         "or --percent\n"},
        {{"arith", "B5.TIF", "B4.TIF", "out.tif", "--percent", "2", "98"},
         "sparn-calc: --percent stretches each band by its own percentiles, whose bytes arith cannot combine; give "
         "one scaling for both bands with --scale MIN MAX\n"},
        // The hint offers one scaling for both, never the --percent the operations refuse.
        {{"arith", "B5.TIF", "B4.TIF", "out.tif"},
         "sparn-calc: B5.TIF: band 1 holds UInt16 values, and the engines take 8-bit bands: give one scaling for both "
         "bands with --scale MIN MAX\n"},
        {{"mask", "B5.TIF", "B4.TIF", "out.tif", "--range", "0", "5000"},
         "sparn-calc: B4.TIF: band 1 holds UInt16 values, and the engines take 8-bit bands: give one scaling for both "
         "bands with --scale MIN MAX\n"},
    };
    for (const RefusalCase& c : cases) {
        const RunOutcome run = run_program(SPARN_CALC, c.args, dir.path());
        EXPECT_EQ(run.status, 1) << c.args[0];
        EXPECT_EQ(run.output, c.message);
        // A refusal must come before any output is made. The cases share one output name, so the
        // run that succeeds has to follow this loop.
        EXPECT_FALSE(fs::exists(dir / "out.tif"));
    }
    // One scaling for both: said on standard error.
    const RunOutcome run =
        run_program(SPARN_CALC, {"arith", "B5.TIF", "B4.TIF", "out.tif", "--scale", "0", "60000"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.output;
    // A successful run says how both bands were scaled, and nothing else.
    EXPECT_EQ(run.output,
              "sparn-calc: note: arith takes the bytes of both bands scaled by one line from 0 to 60000 (--scale)\n");
}

TEST(SceneInputs, TwoGeoTiffsThatLieInDifferentPlacesGetANote) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(8, 6, "Byte");
    // The 48 values fill the 8 x 6 raster. They are all alike because this test looks at the
    // messages and not at the pixels.
    plan.values.assign(48, 50);
    plan.geotransform = std::array<double, 6>{500000, 30, 0, 4200000, 0, -30};
    plan.epsg = 32633;
    ASSERT_TRUE(make_raster(dir / "here.tif", plan));
    ASSERT_TRUE(make_raster(dir / "same.tif", plan));
    // Moves the origin 30 to the east, exactly one pixel; size, pixel size and projection stay the
    // same, so the shift alone must bring the note.
    plan.geotransform = std::array<double, 6>{500030, 30, 0, 4200000, 0, -30};
    ASSERT_TRUE(make_raster(dir / "there.tif", plan));
    RunOutcome run = run_program(SPARN_CALC, {"ndvi", "here.tif", "there.tif", "out.tif"}, dir.path());
    // Different places give a note and no refusal: the result is still written.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "sparn-calc: note: there.tif lies elsewhere than here.tif (their georeferencing differs); out.tif keeps "
              "that of "
              "here.tif\n");
    // The counterpart: a second file with the same georeferencing must run without a word, so the
    // note depends on the place and not on there being two files.
    run = run_program(SPARN_CALC, {"ndvi", "here.tif", "same.tif", "out.tif"}, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
}

}  // namespace
}  // namespace hosttools_test
