// Blocks of columns, as the scene engines cut lines wider than
// WHOLE_LINE_PIXELS: with the limits lowered, a small scene is cut into three
// blocks of columns (256, 256 and 188 wide) in two rows of blocks, and every
// filter and every calc operation gives, value for value and mask for mask,
// what the whole-line course gives, with no-data on both scene edges and on
// both sides of every block's edge.
#include <cpl_conv.h>
#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "convert_support.h"
#include "hosttools/commandline/calc_arguments.h"
#include "hosttools/commandline/filter_arguments.h"
#include "hosttools/scene/scene_calc.h"
#include "hosttools/scene/scene_filter.h"
#include "hosttools/scene/scene_pipeline.h"

namespace hosttools_test {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int WIDTH = 700;
constexpr int HEIGHT = 300;
// Blocks of 256 x 256 at most, whatever the number of threads.
constexpr hosttools::BlockLimits NARROW{.memory_bytes = size_t{1} << 20, .whole_line_pixels = 256};

// The engines take a Progress by reference and report to it as they go. This one drops every
// report, so the many runs below leave nothing but test failures in the output.
class Quiet final : public hosttools::Progress {
public:
    void show(long long, long long) override {}
    void finish() override {}
    void succeeded() override {}
};

// Pixels on both scene edges, on both sides of the block edges at columns 256
// and 512, and around the edge of the rows of blocks at line 256.
bool on_an_edge(int x, int y) {
    const int columns[] = {0, 1, 254, 255, 256, 257, 510, 511, 512, 513, WIDTH - 2, WIDTH - 1};
    const int lines[] = {0, 1, 100, 254, 255, 256, 257, HEIGHT - 1};
    // Both the column and the line must be listed, which makes 12 x 8 = 96 single pixels rather
    // than whole columns or lines. Most of the pixels along an edge therefore stay valid and are
    // still computed from both blocks.
    return std::find(std::begin(columns), std::end(columns), x) != std::end(columns) &&
           std::find(std::begin(lines), std::end(lines), y) != std::end(lines);
}

// What the scene's no-data is, if any.
enum class Gaps { NONE, NO_DATA_VALUE, MASK_BAND, NAN_VALUES };

// A band of random values (bytes 1-255, or reals 0-1 for Float64) with the
// pixels on an edge and about one in twenty others left out by gaps.
bool make_band(const fs::path& path, const std::string& type, Gaps gaps, uint32_t seed) {
    RasterPlan plan = raster(WIDTH, HEIGHT, type);
    std::mt19937 random(seed);
    // The mask in GDAL's convention, 255 for a valid pixel and 0 for a gap. It is filled for every
    // kind of gap but written to the file for MASK_BAND alone.
    Bytes out(static_cast<size_t>(WIDTH) * HEIGHT, 255);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            // The order of the tests matters for the sequence of random numbers: without gaps, or
            // on an edge pixel, no number is drawn for the gap. A given seed and kind of gap still
            // yield the same band on every run, since the standard fixes what mt19937 returns.
            const bool gap = gaps != Gaps::NONE && (on_an_edge(x, y) || random() % 20 == 0);
            // Reals run from 0 to 10006/10007, so they stay below 1. Bytes run from 1 to 255 and
            // leave 0 free, so that with NO_DATA_VALUE a 0 in the file is a gap and nothing else.
            double v = type == "Float64" ? static_cast<double>(random() % 10007) / 10007.0
                                         : static_cast<double>(1 + random() % 255);
            if (gap && gaps == Gaps::NO_DATA_VALUE) v = 0;
            if (gap && gaps == Gaps::NAN_VALUES) v = std::nan("");
            // For MASK_BAND the pixel keeps its ordinary random value and the mask is the sole
            // sign of the gap. An engine that overlooked the mask would compute with a plausible
            // number, and its output would come out unmasked.
            if (gap) out[static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)] = 0;
            plan.values.push_back(v);
        }
    }
    if (gaps == Gaps::NO_DATA_VALUE) plan.no_data = 0;
    if (!make_raster(path, plan)) return false;
    if (gaps != Gaps::MASK_BAND) return true;
    // The mask is added to the finished raster, so the file is opened a second time, now for
    // update. The other kinds of gap are already in the pixel values and have returned above.
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_UPDATE));
    if (!dataset || dataset->CreateMaskBand(GMF_PER_DATASET) != CE_None) return false;
    return dataset->GetRasterBand(1)->GetMaskBand()->RasterIO(GF_Write, 0, 0, WIDTH, HEIGHT, out.data(), WIDTH, HEIGHT,
                                                              GDT_Byte, 0, 0, nullptr) == CE_None;
}

// The values of band 1 and of its mask (255 where GDAL sees no mask).
struct Result {
    Bytes values;
    Bytes mask;
    // True for a mask band that belongs to the dataset. A mask that GDAL merely derives from a
    // no-data value carries another flag and leaves this false.
    bool masked = false;
};

// The checks are EXPECT and not ASSERT because ASSERT can be used only in functions that return
// void. When the file does not open, the caller gets an empty Result, and the failure is already
// recorded even if two empty results then compare equal.
Result read_result(const fs::path& path) {
    Result result;
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    EXPECT_TRUE(dataset) << path << " does not open";
    if (!dataset) return result;
    GDALRasterBand* band = dataset->GetRasterBand(1);
    const int width = dataset->GetRasterXSize();
    const int height = dataset->GetRasterYSize();
    result.values.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // One mask byte for each value byte, so an index into one vector is the same pixel in the
    // other and first_difference serves for both.
    result.mask.resize(result.values.size());
    result.masked = (band->GetMaskFlags() & GMF_PER_DATASET) != 0;
    EXPECT_EQ(
        band->RasterIO(GF_Read, 0, 0, width, height, result.values.data(), width, height, GDT_Byte, 0, 0, nullptr),
        CE_None);
    EXPECT_EQ(band->GetMaskBand()->RasterIO(GF_Read, 0, 0, width, height, result.mask.data(), width, height, GDT_Byte,
                                            0, 0, nullptr),
              CE_None);
    return result;
}

// The first pixel where two results differ, for a message that says where.
std::string first_difference(const Bytes& a, const Bytes& b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            return "first at column " + std::to_string(i % WIDTH) + ", line " + std::to_string(i / WIDTH) + ": " +
                   std::to_string(a[i]) + " against " + std::to_string(b[i]);
        }
    }
    return a.size() == b.size() ? "none" : "sizes differ";
}

// The vectors are compared inside EXPECT_TRUE, so that a failure names the first differing pixel
// instead of printing the containers. GoogleTest evaluates what is streamed after a check only
// when it fails, so first_difference costs nothing on success. No check ends the function, and one
// call can report the flag, the values and the masks together.
void expect_same(const Result& whole, const Result& columns, const std::string& what) {
    EXPECT_EQ(whole.masked, columns.masked) << what;
    EXPECT_TRUE(whole.values == columns.values)
        << what << ": values differ, " << first_difference(whole.values, columns.values);
    EXPECT_TRUE(whole.mask == columns.mask) << what << ": masks differ, " << first_difference(whole.mask, columns.mask);
}

// The views point into the strings of args and own nothing, so args has to stay alive and
// unchanged for as long as they are used. The callers keep it in a local variable that outlives
// the parsing.
std::vector<std::string_view> views(const std::vector<std::string>& args) {
    return {args.begin(), args.end()};
}

// GoogleTest builds a new fixture for each test, so each has a scratch directory of its own and
// names such as whole.tif can be used again in another test. The runs with lowered limits call the
// engines in this process, where the option set in SetUp applies to them.
class SceneColumns : public ::testing::Test {
protected:
    // The tools read windows of an uncompressed GeoTIFF straight from the file, and so do these runs.
    void SetUp() override {
        // Drivers must be registered before the first GDALDataset::Open or driver lookup. Calling
        // this again for each test does no harm.
        GDALAllRegister();
        CPLSetConfigOption("GTIFF_DIRECT_IO", "YES");
    }
    // Null removes the option. It is global to the process, so without this it would still hold
    // for tests run after this fixture.
    void TearDown() override { CPLSetConfigOption("GTIFF_DIRECT_IO", nullptr); }
    const ScratchDirectory dir_{ScratchDirectory::Current::STAY};
    std::string at(const std::string& name) const { return (dir_ / name).string(); }
};

// The comparisons below rest on this test. If the lowered limits stopped cutting the scene, they
// would compare whole lines with whole lines and pass without trying a single column edge.
TEST_F(SceneColumns, TheLimitsCutTheTestSceneIntoBlocksOfColumns) {
    // Blocks of columns are 256 lines high and a multiple of 256 wide: here the
    // least, so that the scene's 700 columns make three blocks across.
    for (const int threads : {1, 3}) {
        // Two inputs and a margin of one pixel on all four sides, as a 3 x 3 neighbourhood needs.
        // The shape is asked for one thread and for three, because it must not change with the
        // number of threads that share the memory.
        const hosttools::BlockCourse course{.lines = HEIGHT,
                                            .pixels = WIDTH,
                                            .inputs = 2,
                                            .above = 1,
                                            .below = 1,
                                            .left = 1,
                                            .right = 1,
                                            .columns = true,
                                            .threads = threads,
                                            .limits = NARROW};
        const hosttools::BlockShape shape = hosttools::block_shape(course);
        EXPECT_EQ(shape.lines, 256) << threads << " threads";
        EXPECT_EQ(shape.pixels, 256) << threads << " threads";
    }
    // Without the lowered limits the same scene is one block of whole lines.
    const hosttools::BlockCourse whole{.lines = HEIGHT, .pixels = WIDTH, .inputs = 2, .columns = true, .threads = 3};
    // The columns flag is true here too, so it permits the cut but does not force it. It is the
    // default limits that keep the 700 pixels of a line together.
    EXPECT_EQ(hosttools::block_shape(whole).pixels, WIDTH);
}

// Each of the 4 inputs goes through each of the 6 filters twice, 48 runs in all. Course 0 runs
// with the default limits and course 1 with NARROW, and apart from the output's name nothing else
// differs between them.
TEST_F(SceneColumns, EveryFilterGivesWhatTheWholeLinesGive) {
    struct Input {
        const char* name;
        const char* type;
        Gaps gaps;
        std::vector<std::string> options;
    };
    // One input for each kind of gap. The Float64 scene needs --scale because the engines take
    // 8-bit bands, and 0 to 1 is the range make_band draws its reals from.
    const Input inputs[] = {
        {"plain", "Byte", Gaps::NONE, {}},
        {"no-data", "Byte", Gaps::NO_DATA_VALUE, {}},
        {"masked", "Byte", Gaps::MASK_BAND, {}},
        {"scaled", "Float64", Gaps::NAN_VALUES, {"--scale", "0", "1"}},
    };
    const std::vector<std::vector<std::string>> filters = {
        {"3x3"}, {"3x3", "--kernel", "-1 -1 -1 -1 8 -1 -1 -1 -1"}, {"median"}, {"texture"}, {"smooth"}, {"gradient"},
    };
    uint32_t seed = 1;
    for (const Input& input : inputs) {
        const std::string in = at(std::string(input.name) + ".tif");
        ASSERT_TRUE(make_band(in, input.type, input.gaps, seed++)) << input.name;
        for (const std::vector<std::string>& filter : filters) {
            // The last word rather than the first, because two of the filters are 3x3: the one
            // with options is then named by its kernel.
            const std::string what = filter.back() + " of the " + input.name + " scene";
            Result results[2];
            for (int course = 0; course < 2; ++course) {
                const std::string out = at(course == 0 ? "whole.tif" : "columns.tif");
                // The filter's name stands before the files and its options after them, as in: 3x3
                // IN OUT --threads 3 --kernel WEIGHTS. That is why filter[0] and the rest of
                // filter are added separately.
                std::vector<std::string> args = {filter[0], in, out, "--threads", "3"};
                args.insert(args.end(), filter.begin() + 1, filter.end());
                args.insert(args.end(), input.options.begin(), input.options.end());
                hosttools::FilterRequest request;
                hosttools::ToolCommand command = hosttools::ToolCommand::RUN;
                std::string error;
                ASSERT_TRUE(hosttools::parse_filter_arguments(views(args), request, command, error)) << error;
                Quiet quiet;
                // The engine is called directly because the limits are an argument of this
                // function. Default BlockLimits are what course 0 uses as the reference.
                const hosttools::HostResult run =
                    hosttools::run_scene_filter(request, quiet, course == 0 ? hosttools::BlockLimits{} : NARROW);
                ASSERT_TRUE(run.done()) << what << ": " << run.reason;
                // Read into memory at once, since the next filter writes to the same two file
                // names.
                results[course] = read_result(out);
            }
            // Comparing the two courses would not notice a mask that both had lost, so the
            // reference is checked on its own. A scene with a no-data value or NaN has no mask
            // band itself, yet its result must have one.
            EXPECT_EQ(results[0].masked, input.gaps != Gaps::NONE) << what;
            expect_same(results[0], results[1], what);
        }
    }
}

TEST_F(SceneColumns, EveryCalcOperationGivesWhatTheWholeLinesGive) {
    struct Pair {
        const char* name;
        const char* type;
        Gaps gaps;
    };
    const Pair pairs[] = {
        {"plain", "Byte", Gaps::NONE},
        {"no-data", "Byte", Gaps::NO_DATA_VALUE},
        {"real", "Float64", Gaps::NAN_VALUES},
    };
    // The two bands of a pair take different seeds, 100 and 101 for the first pair. Their values
    // and their random gaps therefore differ, and many pixels are missing in one band while valid
    // in the other. The gaps on the edges fall on the same pixels in both.
    uint32_t seed = 100;
    for (const Pair& pair : pairs) {
        const std::string nir = at(std::string(pair.name) + "-nir.tif");
        const std::string red = at(std::string(pair.name) + "-red.tif");
        ASSERT_TRUE(make_band(nir, pair.type, pair.gaps, seed++)) << pair.name;
        ASSERT_TRUE(make_band(red, pair.type, pair.gaps, seed++)) << pair.name;
        // Made a std::string first, because comparing the two character pointers would compare
        // addresses and not text.
        const bool real = std::string(pair.type) == "Float64";
        // Real values take the mask's range in their own units and a scaling for the bytes the others combine.
        const std::vector<std::vector<std::string>> operations = {
            real ? std::vector<std::string>{"mask", "--range", "0.2", "0.7", "--scale", "0", "1"}
                 : std::vector<std::string>{"mask", "--range", "40", "200"},
            {"ndvi"},
            {"ratio", "--gain", "40.5", "--offset", "-3.25"},
            real ? std::vector<std::string>{"arith", "--coefficients", "0.5", "-0.75", "100", "--scale", "0", "1"}
                 : std::vector<std::string>{"arith", "--coefficients", "0.5", "-0.75", "100"},
        };
        for (const std::vector<std::string>& operation : operations) {
            const std::string what = operation[0] + " of the " + pair.name + " bands";
            Result results[2];
            for (int course = 0; course < 2; ++course) {
                const std::string out = at(course == 0 ? "whole.tif" : "columns.tif");
                std::vector<std::string> args = {operation[0], nir, red, out, "--threads", "3"};
                args.insert(args.end(), operation.begin() + 1, operation.end());
                hosttools::CalcRequest request;
                hosttools::ToolCommand command = hosttools::ToolCommand::RUN;
                std::string error;
                ASSERT_TRUE(hosttools::parse_calc_arguments(views(args), request, command, error)) << error;
                Quiet quiet;
                // The engine may add remarks here. Each run gets an empty list, and the test does
                // not look into it.
                std::vector<std::string> notes;
                const hosttools::HostResult run =
                    hosttools::run_scene_calc(request, quiet, notes, course == 0 ? hosttools::BlockLimits{} : NARROW);
                ASSERT_TRUE(run.done()) << what << ": " << run.reason;
                results[course] = read_result(out);
            }
            EXPECT_EQ(results[0].masked, pair.gaps != Gaps::NONE) << what;
            expect_same(results[0], results[1], what);
        }
    }
}

// A GeoTIFF of SPARSE_OK with only some of its blocks written, and the same
// values as GDAL reads them (the no-data value, else 0, where no block was
// written) in a plain one beside it.
bool make_sparse_and_plain(const fs::path& sparse, const fs::path& plain, GDALDataType type, bool tiled,
                           std::optional<double> no_data) {
    // With tiles of 256 x 256 the scene is 3 tiles across and 3 down. Two of the 9 are written,
    // one in the first row and one in the second, and the third row is left out entirely.
    constexpr int LINES = 600;
    CPLStringList options;
    options.AddString("SPARSE_OK=TRUE");
    if (tiled) options.AddString("TILED=YES");
    GDALDriver* geotiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    GDALDatasetUniquePtr made(geotiff->Create(sparse.c_str(), WIDTH, LINES, 1, type, options.List()));
    if (!made) return false;
    GDALRasterBand* band = made->GetRasterBand(1);
    if (no_data) band->SetNoDataValue(*no_data);
    // Tiles (0, 0) and (1, 1), or lines 5, 6 and 300: rows of blocks partly
    // written, wholly written and not written at all.
    std::mt19937 random(9);
    std::vector<double> values(256 * 256);
    for (double& v : values) v = static_cast<double>(1 + random() % 200);
    // Keeps the first error: once it is not CE_None, the conditional expressions below hand it on
    // and write nothing more.
    CPLErr written = CE_None;
    if (tiled) {
        for (const int at : {0, 256})
            written = written == CE_None ? band->RasterIO(GF_Write, at, at, 256, 256, values.data(), 256, 256,
                                                          GDT_Float64, 0, 0, nullptr)
                                         : written;
    } else {
        for (const int line : {5, 6, 300})
            written = written == CE_None ? band->RasterIO(GF_Write, 0, line, WIDTH, 1, values.data(), WIDTH, 1,
                                                          GDT_Float64, 0, 0, nullptr)
                                         : written;
    }
    // Closing the dataset flushes its blocks and finishes the file, so this must come before the
    // file is opened again for reading.
    made.reset();
    if (written != CE_None) return false;
    GDALDatasetUniquePtr source(GDALDataset::Open(sparse.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!source) return false;
    CPLStringList dense;
    dense.AddString("SPARSE_OK=FALSE");
    // With SPARSE_OK=FALSE the copy stores every block, including those that GDAL had to fill in
    // while reading the source. The engine then finds real pixels where the sparse file has none.
    GDALDatasetUniquePtr copy(geotiff->CreateCopy(plain.c_str(), source.get(), FALSE, dense.List(), nullptr, nullptr));
    return copy != nullptr;
}

// Both runs use the lowered limits, so what they differ in is the input file. The plain copy is
// input 0 and serves as the reference for the sparse one.
TEST_F(SceneColumns, BlocksASparseSceneNeverWroteReadAsGdalReadsThem) {
    struct Case {
        const char* name;
        GDALDataType type;
        bool tiled;
        std::optional<double> no_data;
        std::vector<std::string> options;
    };
    // The no-data values are chosen so that a wrong fill shows. In the last case -3 lies inside
    // the scale of -5 to 200: taken for a valid value it would become 1 + round(2 x 254 / 205) = 3
    // instead of no-data.
    const Case cases[] = {
        {"byte strips", GDT_Byte, false, std::nullopt, {}},
        {"byte strips with no-data 7", GDT_Byte, false, 7.0, {}},
        {"byte tiles with no-data 0", GDT_Byte, true, 0.0, {}},
        {"reals with no-data -9999.5", GDT_Float64, false, -9999.5, {"--scale", "0", "200"}},
        {"16-bit tiles with no-data -3", GDT_Int16, true, -3.0, {"--scale", "-5", "200"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(make_sparse_and_plain(dir_ / "sparse.tif", dir_ / "plain.tif", c.type, c.tiled, c.no_data))
            << c.name;
        Result results[2];
        for (int input = 0; input < 2; ++input) {
            const std::string out = at(input == 0 ? "from-plain.tif" : "from-sparse.tif");
            std::vector<std::string> args = {"median", at(input == 0 ? "plain.tif" : "sparse.tif"), out};
            args.insert(args.end(), c.options.begin(), c.options.end());
            hosttools::FilterRequest request;
            hosttools::ToolCommand command = hosttools::ToolCommand::RUN;
            std::string error;
            ASSERT_TRUE(hosttools::parse_filter_arguments(views(args), request, command, error)) << error;
            Quiet quiet;
            const hosttools::HostResult run = hosttools::run_scene_filter(request, quiet, NARROW);
            ASSERT_TRUE(run.done()) << c.name << ": " << run.reason;
            results[input] = read_result(out);
        }
        // Without a no-data value the unwritten blocks are valid zeros, and the result must have
        // no mask at all.
        EXPECT_EQ(results[0].masked, c.no_data.has_value()) << c.name;
        expect_same(results[0], results[1], c.name);
    }
}

// This test runs the program itself, with its default limits, so the scene has to be wider than
// WHOLE_LINE_PIXELS to be cut. It checks the layout of the output file and that the layout does
// not alter the pixels.
TEST_F(SceneColumns, AWideSceneIsWrittenInTilesOrInStripsOfALineWhenAskedFor) {
    // Lines a little wider than the engines take whole, three of them.
    constexpr int PIXELS = hosttools::WHOLE_LINE_PIXELS + 100;
    RasterPlan plan = raster(PIXELS, 3, "Byte");
    std::mt19937 random(3);
    for (int i = 0; i < PIXELS * 3; ++i) plan.values.push_back(static_cast<double>(random() % 256));
    ASSERT_TRUE(make_raster(dir_ / "wide.tif", plan));
    // Options for the program and the block size expected of its output, width first. In strips of
    // one line a block is as wide as the whole scene.
    const std::pair<std::vector<std::string>, std::pair<int, int>> cases[] = {
        {{}, {256, 256}},
        {{"--co", "TILED=NO"}, {PIXELS, 1}},
    };
    std::vector<Bytes> values;
    for (const auto& [options, blocks] : cases) {
        // Plain names are enough because the program runs in the scratch directory, and at() below
        // leads to the same file. Both rounds write out.tif, and the dataset opened on it is
        // closed at the end of each round.
        std::vector<std::string> args = {"median", "wide.tif", "out.tif"};
        args.insert(args.end(), options.begin(), options.end());
        const RunOutcome run = run_program(SPARN_FILTER, args, dir_.path());
        ASSERT_EQ(run.status, 0) << run.output;
        GDALDatasetUniquePtr out(GDALDataset::Open(at("out.tif").c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
        ASSERT_TRUE(out);
        int block_pixels = 0;
        int block_lines = 0;
        out->GetRasterBand(1)->GetBlockSize(&block_pixels, &block_lines);
        EXPECT_EQ(std::make_pair(block_pixels, block_lines), blocks) << (options.empty() ? "tiles" : "strips");
        // Adds a vector of PIXELS x 3 zero bytes, which the read below fills through
        // values.back().
        values.emplace_back(static_cast<size_t>(PIXELS) * 3);
        EXPECT_EQ(out->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, PIXELS, 3, values.back().data(), PIXELS, 3, GDT_Byte,
                                                  0, 0, nullptr),
                  CE_None);
    }
    // Both entries exist at this point, because a failed ASSERT in either round would have left
    // the test. Entry 0 comes from the tiles and entry 1 from the strips.
    EXPECT_TRUE(values[0] == values[1]) << "tiles and strips hold different values";
}

}  // namespace
}  // namespace hosttools_test
