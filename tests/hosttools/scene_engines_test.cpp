// sparn-filter and sparn-calc on scenes GDAL reads: every result equals the
// workbench's line functions run by a plain loop of the test's own over the
// whole raster, whatever the number of threads; the scene's georeferencing
// and no-data come along; bands that are not 8-bit are refused or scaled.
#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "convert_support.h"
#include "engines/line_combinations.h"
#include "engines/line_filters.h"

namespace hosttools_test {
namespace {

using Bytes = std::vector<uint8_t>;

// Covers the whole range of a byte, 0 included. The same count and seed give the same bytes on
// every platform, so a failure can be repeated.
Bytes random_bytes(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes values(count);
    for (uint8_t& v : values) v = static_cast<uint8_t>(random() % 256);
    return values;
}

// A GeoTIFF of random bytes in each band; false (and a failure) when GDAL cannot write it.
bool make_scene(const fs::path& path, int width, int height, int bands, uint32_t seed, std::vector<Bytes>& planes) {
    RasterPlan plan = raster(width, height, "Byte", bands);
    // Callers may pass a vector that still holds the planes of an earlier scene, as the test of
    // the errors does.
    planes.clear();
    // Each band has its own seed, counted up from the one given: seed 40 and six bands use 40 to
    // 45. A mix-up of two bands therefore changes the result.
    for (int b = 0; b < bands; ++b) {
        planes.push_back(
            random_bytes(static_cast<size_t>(width) * static_cast<size_t>(height), seed + static_cast<uint32_t>(b)));
        // The plan holds one whole band after the other, not the bands of each pixel side by side.
        plan.values.insert(plan.values.end(), planes.back().begin(), planes.back().end());
    }
    plan.geotransform = std::array<double, 6>{500000, 30, 0, 4200000, 0, -30};
    plan.epsg = 32633;
    return make_raster(path, plan);
}

// An unreadable file yields an empty vector instead of an access to a plane that is not there. The
// comparison with the expected bytes then fails as well.
Bytes read_band(const fs::path& path) {
    ReadRaster read;
    EXPECT_TRUE(read_raster(path, read)) << path << " does not read back";
    EXPECT_EQ(read.bands, 1);
    return read.planes.empty() ? Bytes{} : read.planes[0];
}

// The line of the image at y, as a span.
std::span<const uint8_t> row(const Bytes& image, int width, int y) {
    return std::span<const uint8_t>(image).subspan(static_cast<size_t>(y) * static_cast<size_t>(width),
                                                   static_cast<size_t>(width));
}

using LineOperation = std::function<void(std::span<const uint8_t>, std::span<const uint8_t>, std::span<const uint8_t>,
                                         std::span<uint8_t>)>;

// The 3 x 3 filters as the workbench keeps the borders: the first and last
// line as they are, an image of fewer than 3 lines unchanged, every other line
// the line function's over it and its neighbours.
Bytes filtered_by_loop(const LineOperation& operation, const Bytes& image, int width, int height) {
    // The loop reads from image and writes to this copy. Reading from the copy instead would feed
    // lines already filtered into the next one.
    Bytes out = image;
    for (int y = 1; y + 1 < height; ++y) {
        // The order is the line above, the line itself, the line below, then the output. Every
        // LineOperation has to take them so.
        operation(row(image, width, y - 1), row(image, width, y), row(image, width, y + 1),
                  std::span<uint8_t>(out).subspan(static_cast<size_t>(y) * width, static_cast<size_t>(width)));
    }
    return out;
}

// The gradient: every line but the last from it and the line below.
Bytes gradient_by_loop(const Bytes& image, int width, int height) {
    Bytes out = image;
    // The last line has none below it and stays as the copy left it, and an image of a single line
    // comes back unchanged. The signature is that of FilterCase::expected, so this function goes
    // into the table without a wrapper.
    for (int y = 0; y + 1 < height; ++y) {
        filters::gradient_line(
            row(image, width, y), row(image, width, y + 1),
            std::span<uint8_t>(out).subspan(static_cast<size_t>(y) * width, static_cast<size_t>(width)));
    }
    return out;
}

// The first of args is the filter's name and the others are its options, because the test puts the
// file names between them. The function expected takes the image, its width and its height.
struct FilterCase {
    const char* name;
    std::vector<std::string> args;  // the filter and its options
    std::function<Bytes(const Bytes&, int, int)> expected;
};

// The nine weights are those given to --kernel in the table below, and they add up to 0. The
// command line says nothing of the last two numbers, so they must agree with what the program uses
// when --kernel stands alone.
filters::Kernel edge_kernel() {
    filters::Kernel kernel{{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 128};
    return kernel;
}

const std::vector<FilterCase>& filter_cases() {
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid.
    static const std::vector<FilterCase> cases = {
        {"KernelOfTheEditor",
         {"3x3"},
         [](const Bytes& image, int w, int h) {
             // kernel_line wants the kernel as its first argument, which a LineOperation has no
             // place for. The lambda supplies it and passes the lines on unchanged. An empty
             // kernel means the defaults of filters::Kernel, which must equal what the program
             // does without --kernel.
             return filtered_by_loop([](auto a, auto c, auto b, auto o) { filters::kernel_line({}, a, c, b, o); },
                                     image, w, h);
         }},
        {"EdgeKernel",
         {"3x3", "--kernel", "-1 -1 -1 -1 8 -1 -1 -1 -1"},
         [](const Bytes& image, int w, int h) {
             return filtered_by_loop(
                 [](auto a, auto c, auto b, auto o) { filters::kernel_line(edge_kernel(), a, c, b, o); }, image, w, h);
         }},
        {"Median",
         {"median"},
         [](const Bytes& image, int w, int h) { return filtered_by_loop(filters::median_line, image, w, h); }},
        {"Texture",
         {"texture"},
         [](const Bytes& image, int w, int h) { return filtered_by_loop(filters::texture_line, image, w, h); }},
        {"Smoothing",
         {"smooth"},
         [](const Bytes& image, int w, int h) { return filtered_by_loop(filters::smooth_line, image, w, h); }},
        {"Gradient", {"gradient"}, gradient_by_loop},
    };
    return cases;
}

// Sizes with the borders in every place: a scene of many blocks, a few lines,
// fewer than 3 lines or pixels, a single pixel.
const std::pair<int, int> SIZES[] = {{300, 200}, {7, 3}, {5, 2}, {2, 9}, {1, 1}};

// The 5 sizes, 6 filters and 2 numbers of threads make 60 runs of the program. The expected image
// is computed once for each size and filter and serves for both runs.
TEST(SceneEngines, EveryFilterEqualsTheLineFunctionsOverTheWholeSceneOnOneThreadOrMany) {
    for (const auto& [width, height] : SIZES) {
        const ScratchDirectory dir(ScratchDirectory::Current::STAY);
        std::vector<Bytes> planes;
        ASSERT_TRUE(make_scene(dir / "scene.tif", width, height, 1, static_cast<uint32_t>(width + height), planes));
        for (const FilterCase& c : filter_cases()) {
            const Bytes expected = c.expected(planes[0], width, height);
            for (const char* threads : {"1", "5"}) {
                std::vector<std::string> args = c.args;
                // The names go in after the filter and before its options, for example: 3x3
                // scene.tif out.tif --kernel WEIGHTS --threads 5.
                args.insert(args.begin() + 1, {"scene.tif", "out.tif"});
                args.insert(args.end(), {"--threads", threads});
                const RunOutcome run = run_program(SPARN_FILTER, args, dir.path());
                ASSERT_EQ(run.status, 0) << c.name << ": " << run.output;
                // A run that succeeds must print nothing at all.
                EXPECT_EQ(run.output, "") << c.name;
                EXPECT_EQ(read_band(dir / "out.tif"), expected)
                    << c.name << " on " << width << " x " << height << " pixels, " << threads << " threads";
                // Both runs write to out.tif, so their command lines differ in the number of
                // threads alone. The rename keeps each file for the comparison below and replaces
                // the one the filter before left under that name.
                fs::rename(dir / "out.tif", dir / (std::string("out-") + threads + ".tif"));
            }
            // Not only the pixels: the very files are the same.
            EXPECT_TRUE(read_file(dir / "out-1.tif") == read_file(dir / "out-5.tif")) << c.name;
        }
    }
}

// The same loops give the expected result as for scenes, here with the workbench's own file format
// for input and output.
TEST(SceneEngines, SmoothingAndTheGradientAlsoRunOnImageFilesOfTheWorkbench) {
    constexpr int PIXELS = 9;
    constexpr int LINES = 7;
    const ScratchDirectory dir;
    const Bytes image = random_bytes(PIXELS * LINES, 77);
    // The helper takes the number of lines before the line length. With 7 lines of 9 pixels the
    // two differ, so the checks on the file read back would notice if they were exchanged.
    write_file(dir / "image.dat", dat_bytes(LINES, PIXELS, "seven lines", image));
    const std::pair<const char*, Bytes> cases[] = {
        {"smooth", filtered_by_loop(filters::smooth_line, image, PIXELS, LINES)},
        {"gradient", gradient_by_loop(image, PIXELS, LINES)},
    };
    for (const auto& [filter, expected] : cases) {
        const RunOutcome run = run_program(SPARN_FILTER, {filter, "image.dat", "out.dat"}, dir.path());
        ASSERT_EQ(run.status, 0) << filter << ": " << run.output;
        DatFile dat;
        ASSERT_TRUE(read_dat(dir / "out.dat", dat)) << filter;
        EXPECT_EQ(dat.lines, LINES);
        EXPECT_EQ(dat.line_length, PIXELS);
        EXPECT_EQ(dat.values, expected) << filter;
    }
}

// The first of options is the operation, and the file names go in after it as for the filters. The
// function expected has to set every byte of out, since the caller passes the same vector for line
// after line.
struct CalcCase {
    const char* name;
    std::vector<std::string> options;
    // The result line from the first band's line and the second's.
    std::function<void(std::span<const uint8_t> first, std::span<const uint8_t> second, Bytes& out)> expected;
};

// The line functions work in place on one of their two lines, so each case first copies that line
// into out. For the mask, the index and the arithmetic it is the second band's line, for the ratio
// the first's.
const std::vector<CalcCase>& calc_cases() {
    static const std::vector<CalcCase> cases = {
        {"Mask",
         {"mask", "--range", "40", "200"},
         [](auto first, auto second, Bytes& out) {
             out.assign(second.begin(), second.end());
             // The limits repeat those of --range above, and the two must be changed together. The
             // same holds for the constants of the other cases.
             multi::mask_line(first, out, 40, 200);
         }},
        {"Ndvi",
         {"ndvi"},
         [](auto first, auto second, Bytes& out) {
             out.assign(second.begin(), second.end());
             multi::ndvi_line(first, out);
         }},
        {"Ratio",
         {"ratio", "--gain", "40.5", "--offset", "-3.25"},
         [](auto first, auto second, Bytes& out) {
             // The other way round from the other cases: ratio_line overwrites the first band's
             // line and only reads the second's. The gain 40.5 and the offset -3.25 are exact in a
             // float, so the option's text and the constant here mean the same number.
             out.assign(first.begin(), first.end());
             multi::ratio_line(out, second, multi::RatioScaling{40.5f, -3.25f});
         }},
        {"Arithmetic",
         {"arith", "--coefficients", "0.5", "-0.75", "100"},
         [](auto first, auto second, Bytes& out) {
             out.assign(second.begin(), second.end());
             multi::arithmetic_line(first, out, multi::Coefficients{0.5, -0.75, 100});
         }},
    };
    return cases;
}

// There are no borders to keep, as each pixel depends on the two bands at that place alone. The
// first and last lines are therefore computed like the others.
Bytes combined_by_loop(const CalcCase& c, const Bytes& first, const Bytes& second, int width, int height) {
    Bytes out;
    Bytes line;
    for (int y = 0; y < height; ++y) {
        c.expected(row(first, width, y), row(second, width, y), line);
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

// The 4 operations run on 3 forms of the same input: two files, two bands of one file, and one
// file named twice. All must give the same image, which also shows that the number of threads does
// not matter.
TEST(SceneEngines, EveryCalcOperationEqualsTheLineFunctionsOnTwoFilesOrTwoBandsOfOne) {
    constexpr int WIDTH = 300;
    constexpr int HEIGHT = 200;
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    std::vector<Bytes> six;
    std::vector<Bytes> unused;
    // Bands 4 and 3 of a six-band scene, and the same two bands as files of their own.
    ASSERT_TRUE(make_scene(dir / "scene.tif", WIDTH, HEIGHT, 6, 40, six));
    RasterPlan nir = raster(WIDTH, HEIGHT, "Byte");
    // The options count bands from 1 and the vector from 0, so --bands 4,3 means six[3] and
    // six[2]. The order must match in combined_by_loop too, because the operations do not treat
    // their two bands alike.
    nir.values.assign(six[3].begin(), six[3].end());
    RasterPlan red = raster(WIDTH, HEIGHT, "Byte");
    red.values.assign(six[2].begin(), six[2].end());
    ASSERT_TRUE(make_raster(dir / "nir.tif", nir));
    ASSERT_TRUE(make_raster(dir / "red.tif", red));
    for (const CalcCase& c : calc_cases()) {
        const Bytes expected = combined_by_loop(c, six[3], six[2], WIDTH, HEIGHT);
        // The inputs and options, and the output they name.
        const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
            {{"nir.tif", "red.tif", "two.tif", "--threads", "1"}, "two.tif"},
            {{"scene.tif", "bands.tif", "--bands", "4,3", "--threads", "6"}, "bands.tif"},
            {{"scene.tif", "scene.tif", "twice.tif", "--bands", "4,3"}, "twice.tif"},
        };
        for (const auto& [input, out] : runs) {
            // Put together, a run reads for example: ratio scene.tif bands.tif --bands 4,3
            // --threads 6 --gain 40.5 --offset -3.25. With --bands and two names, the first is the
            // one scene and the second the output.
            std::vector<std::string> args = {c.options[0]};
            args.insert(args.end(), input.begin(), input.end());
            args.insert(args.end(), c.options.begin() + 1, c.options.end());
            const RunOutcome run = run_program(SPARN_CALC, args, dir.path());
            ASSERT_EQ(run.status, 0) << c.name << ": " << run.output;
            EXPECT_EQ(read_band(dir / out), expected) << c.name << " into " << out;
        }
    }
}

// The value returned means something only when has comes back true. A file that does not open
// gives 0 and false, just like a band without no-data.
double no_data_of(const fs::path& path, bool& has) {
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    int flag = 0;
    const double value = dataset ? dataset->GetRasterBand(1)->GetNoDataValue(&flag) : 0;
    has = flag != 0;
    return value;
}

// Whether GDAL sees a mask of the dataset's own on band 1: the outputs' no-data.
bool has_mask_band(const fs::path& path) {
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    // The flag is tested and not the mask's contents, because GDAL offers a mask for every band.
    // One derived from a no-data value does not count here.
    return dataset && (dataset->GetRasterBand(1)->GetMaskFlags() & GMF_PER_DATASET) != 0;
}

TEST(SceneEngines, TheResultKeepsTheScenesPlaceAndNoData) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(40, 30, "Byte");
    plan.values.assign(40 * 30, 9);
    plan.no_data = 0;
    // The pixels are 10 units wide and high, and the terms 0.25 and -0.5 turn the grid slightly. A
    // result that kept just the origin and the pixel size would fail. All six numbers are exact in
    // binary, so they can be compared for equality.
    plan.geotransform = std::array<double, 6>{350000.5, 10, 0.25, 5300000, -0.5, -10};
    plan.epsg = 32632;
    ASSERT_TRUE(make_raster(dir / "scene.tif", plan));
    ASSERT_EQ(run_program(SPARN_FILTER, {"median", "scene.tif", "median.tif"}, dir.path()).status, 0);
    ASSERT_EQ(run_program(SPARN_CALC, {"arith", "scene.tif", "scene.tif", "sum.tif"}, dir.path()).status, 0);
    for (const char* name : {"median.tif", "sum.tif"}) {
        ReadRaster read;
        ASSERT_TRUE(read_raster(dir / name, read));
        ASSERT_TRUE(read.geotransform.has_value()) << name;
        EXPECT_EQ(*read.geotransform, *plan.geotransform) << name;
        EXPECT_TRUE(same_srs(read.spatial_reference, 32632)) << name;
        // Both mark no-data with a mask; the median's values leave 0 free, the sum's do not.
        EXPECT_TRUE(has_mask_band(dir / name)) << name;
        // Starts false for each file, and the value returned is not needed: the check below asks
        // just whether one is declared.
        bool has = false;
        no_data_of(dir / name, has);
        EXPECT_EQ(has, std::string(name) == "median.tif") << name;
    }
    // The format of the output's extension, georeferenced beside it where it must.
    ASSERT_EQ(run_program(SPARN_FILTER, {"smooth", "scene.tif", "smooth.png"}, dir.path()).status, 0);
    ReadRaster png;
    ASSERT_TRUE(read_raster(dir / "smooth.png", png));
    // Smoothing an even image leaves it even, so all 1200 pixels are still 9 in the other format.
    EXPECT_EQ(png.planes[0], Bytes(40 * 30, 9));
    ASSERT_TRUE(png.geotransform.has_value());
    EXPECT_EQ(*png.geotransform, *plan.geotransform);
    // Searching backwards from position 0 finds the prefix at the very start of a name or not at
    // all, so this fails for any file whose name begins with it.
    for (const std::string& name : dir.names()) EXPECT_NE(name.rfind("~sparn~", 0), 0u) << name << " was left behind";
}

TEST(SceneEngines, BandsThatAreNotEightBitAreRefusedWithAHintOrScaledAsImportScalesThem) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(20, 10, "UInt16", 2);
    // Both bands hold the same 200 values, 1000 to 2990 in steps of 10, because the index starts
    // again at 200. With no-data 1000 the first pixel of each band is the single gap.
    for (int i = 0; i < 400; ++i) plan.values.push_back(1000 + 10 * (i % 200));
    plan.no_data = 1000;
    ASSERT_TRUE(make_raster(dir / "dem.tif", plan));
    // Without a scaling the run must fail with exactly this text and nothing after it, and it must
    // not leave an output file.
    RunOutcome run = run_program(SPARN_FILTER, {"median", "dem.tif", "out.tif"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              "sparn-filter: dem.tif: band 1 holds UInt16 values, and the engines take 8-bit bands: import it with "
              "scaling first (sparn-convert import), or give --scale MIN MAX or --percent LO HI\n");
    EXPECT_FALSE(fs::exists(dir / "out.tif"));

    // --scale 1000 3000 with no-data, as import scales: v becomes
    // 1 + round((v - 1000) x 254 / 2000), clipped to 1-255; no-data becomes 0.
    Bytes scaled;
    for (int i = 0; i < 200; ++i) {
        const double v = 1000 + 10 * i;
        // For 1010 this is 1 + round(1.27) = 2, for 2000 it is 1 + 127 = 128, and for the last
        // value, 2990, it is 1 + round(252.73) = 254.
        const double s = 1 + std::round((v - 1000) * 254 / 2000);
        scaled.push_back(v == 1000 ? 0 : static_cast<uint8_t>(std::min(255.0, s)));
    }
    // Coefficients of 1, 0 and 0 pass the first band through unchanged, so the output shows the
    // scaled bytes themselves.
    run = run_program(SPARN_CALC,
                      {"arith", "dem.tif", "scaled.tif", "--bands", "2,1", "--coefficients", "1", "0", "0", "--scale",
                       "1000", "3000"},
                      dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(read_band(dir / "scaled.tif"), scaled);
    // The sum's bytes all mean something: its no-data is a mask, not a value.
    bool has = false;
    no_data_of(dir / "scaled.tif", has);
    EXPECT_FALSE(has);
    EXPECT_TRUE(has_mask_band(dir / "scaled.tif"));

    // --percent 0 100 over the valid values 1010 ... 2990: those become 1 and 255.
    run = run_program(SPARN_FILTER, {"gradient", "dem.tif", "ranked.tif", "--percent", "0", "100"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    Bytes ranked;
    for (int i = 0; i < 200; ++i) {
        const double v = 1000 + 10 * i;
        // The range is taken from the valid pixels: 2990 - 1010 = 1980. If the no-data value 1000
        // counted as the minimum, 1010 would become 2 and not 1.
        ranked.push_back(v == 1000 ? 0 : static_cast<uint8_t>(1 + std::round((v - 1010) * 254 / 1980)));
    }
    // The one no-data pixel, the first, keeps its 0 rather than a gradient across it.
    Bytes ranked_gradient = gradient_by_loop(ranked, 20, 10);
    // gradient_by_loop knows nothing of no-data and computes this pixel from its 0 like any other.
    // The program must leave it out, so the expected value is put right by hand.
    ranked_gradient[0] = 0;
    EXPECT_EQ(read_band(dir / "ranked.tif"), ranked_gradient);

    // A float band may hold NaN: it becomes 0 and the valid values 1-255, as import makes them.
    RasterPlan heights = raster(4, 3, "Float32");
    // The values try both ends of the scale from 0 to 100: -20 lies below it and 120 above, while
    // 0 and 100 are the limits themselves.
    heights.values = {std::nan(""), 0, 50, 100, -20, 25, 75, 120, 100, 100, 100, 100};
    ASSERT_TRUE(make_raster(dir / "heights.tif", heights));
    run = run_program(SPARN_FILTER, {"gradient", "heights.tif", "heights-out.tif", "--scale", "0", "100"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // With 1 + round(v x 254 / 100), 50 becomes 128. For 25 the product is 63.5 and for 75 it is
    // 190.5: halves round up, to 65 and 192. The value -20 is clipped to 1 and 120 to 255, and 0
    // is left to the NaN.
    const Bytes lifted{0, 1, 128, 255, 1, 65, 192, 255, 255, 255, 255, 255};
    Bytes lifted_gradient = gradient_by_loop(lifted, 4, 3);
    lifted_gradient[0] = 0;  // the NaN pixel
    EXPECT_EQ(read_band(dir / "heights-out.tif"), lifted_gradient);
    no_data_of(dir / "heights-out.tif", has);
    EXPECT_FALSE(has);
    EXPECT_TRUE(has_mask_band(dir / "heights-out.tif"));
}

// A valid pixel below MIN is clipped to 1, never to the 0 that no-data alone keeps.
TEST(SceneEngines, ValidPixelsBelowTheScaleStayAboveNoData) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(6, 1, "UInt16");
    // One pixel of each kind: no-data, below MIN, at MIN, in the middle, at MAX and far above it.
    // For 5 the formula gives 1 - 241 = -240, which has to be lifted to 1, because 0 would make a
    // valid pixel look like no-data.
    plan.values = {0, 5, 100, 150, 200, 65535};
    plan.no_data = 0;
    ASSERT_TRUE(make_raster(dir / "dem.tif", plan));
    // The file has one band, which --bands 1,1 names twice, and the coefficients again pass the
    // first through as it is.
    const RunOutcome run = run_program(
        SPARN_CALC,
        {"arith", "dem.tif", "out.tif", "--bands", "1,1", "--coefficients", "1", "0", "0", "--scale", "100", "200"},
        dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // 1 + round((v - 100) x 254 / 100), clipped to 1-255.
    EXPECT_EQ(read_band(dir / "out.tif"), (Bytes{0, 1, 1, 128, 255, 255}));
    EXPECT_TRUE(has_mask_band(dir / "out.tif"));
}

// The message is the beginning of what the program must print, from its own name up to the line
// break.
struct SceneErrorCase {
    const char* name;
    const char* program;
    std::vector<std::string> args;
    std::string message;
};

// The messages quote the files that the test below makes: scene.tif with one band of 30 x 20
// pixels, small.tif of 5 x 4, and the image file image.dat. A change of a size there changes the
// text expected here.
const SceneErrorCase SCENE_ERRORS[] = {
    {"NoSuchBand",
     SPARN_CALC,
     {"ndvi", "scene.tif", "out.tif", "--bands", "2,1"},
     "sparn-calc: scene.tif: there is no band 2, the file has 1 band\n"},
    {"ScenesOfTwoSizes",
     SPARN_CALC,
     {"ndvi", "scene.tif", "small.tif", "out.tif"},
     "sparn-calc: small.tif: is 5 x 4 pixels, but scene.tif is 30 x 20\n"},
    {"NoFormatForTheExtension",
     SPARN_FILTER,
     {"median", "scene.tif", "out.xyz1"},
     "sparn-filter: out.xyz1: GDAL writes no raster format with the extension .xyz1; try .tif\n"},
    {"AnImageFileAsOutput",
     SPARN_FILTER,
     {"median", "scene.tif", "out.dat"},
     "sparn-filter: out.dat: a scene's result is a raster such as OUT.tif; sparn-convert import makes an image file "
     "of it\n"},
    {"ADirectoryThatIsNotThere",
     SPARN_FILTER,
     {"median", "scene.tif", "missing/out.tif"},
     "sparn-filter: missing/out.tif: cannot write a new file there (no such file or directory)\n"},
    {"SceneOptionsForAnImageFile",
     SPARN_FILTER,
     {"median", "image.dat", "out.dat", "--band", "2"},
     "sparn-filter: image.dat: is an image file of the workbench; --band, --scale and --percent are for scenes\n"},
    {"ThreadsOutOfRange",
     SPARN_FILTER,
     {"median", "scene.tif", "out.tif", "--threads", "0"},
     "sparn-filter: --threads takes a whole number from 1 to 256, not 0\n"},
    {"BandsWithoutAComma",
     SPARN_CALC,
     {"ndvi", "scene.tif", "out.tif", "--bands", "4"},
     "sparn-calc: --bands takes two band numbers from 1, as in --bands 4,3\n"},
};

TEST(SceneEngines, ErrorsSayWhichFileAndWhyAndLeaveNothingBehind) {
    for (const SceneErrorCase& c : SCENE_ERRORS) {
        // A new directory for each case, so nothing left by one can hide or cause a failure in the
        // next.
        const ScratchDirectory dir(ScratchDirectory::Current::STAY);
        std::vector<Bytes> planes;
        ASSERT_TRUE(make_scene(dir / "scene.tif", 30, 20, 1, 5, planes));
        ASSERT_TRUE(make_scene(dir / "small.tif", 5, 4, 1, 6, planes));
        // The parentheses matter: this is twelve bytes of value 1, for 3 lines of 4 pixels, where
        // braces would make a vector of the two bytes 12 and 1.
        write_file(dir / "image.dat", dat_bytes(3, 4, "", Bytes(12, 1)));
        // Taken after the inputs are written and before the program runs, so a difference
        // afterwards comes from the run: an unfinished output, a temporary file or an input that
        // is gone.
        const auto before = dir.names();
        const RunOutcome run = run_program(c.program, c.args, dir.path());
        // The status must merely be a failure, whichever number the program uses for the kind of
        // error.
        EXPECT_NE(run.status, 0) << c.name;
        // Usage errors add the usage lines.
        EXPECT_EQ(run.output.substr(0, c.message.size()), c.message) << c.name;
        EXPECT_EQ(dir.names(), before) << c.name;
    }
}

}  // namespace
}  // namespace hosttools_test
