// Every format the tools write comes out whole: all the files GDAL needs to
// read it back under the output's own names, nothing of the private folder
// left, and the values as computed. Every other name, and every place a file
// cannot take (a FIFO, a device, a directory), is refused in one line before
// any work, the old output kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert_support.h"
#include "hosttools/gdal/raster_output.h"

namespace hosttools_test {
namespace {

constexpr int WIDTH = 40;
constexpr int HEIGHT = 30;

// A scene whose every pixel differs from its neighbours, placed in UTM 33N.
RasterPlan small_scene() {
    RasterPlan plan = raster(WIDTH, HEIGHT, "Byte");
    for (int i = 0; i < WIDTH * HEIGHT; ++i) plan.values.push_back((i * 37 + i / WIDTH * 11) % 256);
    plan.geotransform = std::array<double, 6>{300000, 10, 0, 5000000, 0, -10};
    plan.epsg = 32633;
    return plan;
}

bool leaves_nothing_private(const ScratchDirectory& dir) {
    const auto names = dir.names();
    return std::none_of(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("~sparn~"); });
}

std::vector<std::string> format_extensions() {
    std::vector<std::string> extensions;
    for (const hosttools::OutputFormat& format : hosttools::output_formats()) extensions.emplace_back(format.extension);
    return extensions;
}

bool lossy(const std::string& extension) {
    for (const hosttools::OutputFormat& format : hosttools::output_formats()) {
        if (extension == format.extension) return format.lossy;
    }
    return false;
}

class EveryOutputFormat : public testing::TestWithParam<std::string> {};

// The scene engine writes the format (by Create or by a copy of a plain GeoTIFF),
// and it reads back as the GeoTIFF of the same run reads.
TEST_P(EveryOutputFormat, FromASceneReadsBackWhole) {
    const std::string extension = GetParam();
    ScratchDirectory dir;
    ASSERT_TRUE(make_raster(dir / "in.tif", small_scene()));
    ASSERT_EQ(run_program(SPARN_FILTER, {"median", "in.tif", "ref.tif"}, dir.path()).status, 0);
    fs::create_directory(dir / "out");
    const std::string out = "out/o." + extension;
    const RunOutcome run = run_program(SPARN_FILTER, {"median", "in.tif", out}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    ReadRaster reference;
    ReadRaster written;
    ASSERT_TRUE(read_raster(dir / "ref.tif", reference));
    ASSERT_TRUE(read_raster(dir / out, written)) << "GDAL cannot read " << out;
    EXPECT_EQ(written.width, WIDTH);
    EXPECT_EQ(written.height, HEIGHT);
    if (!lossy(extension)) {
        EXPECT_EQ(written.planes.at(0), reference.planes.at(0));
    }
    // Every file GDAL reads it from stands under the output's own name.
    for (const std::string& file : written.files) EXPECT_TRUE(file.starts_with("o")) << file;
    const auto names = test_support::directory_names(dir / "out");
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("~"); }))
        << testing::PrintToString(names);
    EXPECT_TRUE(leaves_nothing_private(dir));
}

// An export of an image file writes the format by a copy, with the image's values.
TEST_P(EveryOutputFormat, FromAnImageFileReadsBackWhole) {
    const std::string extension = GetParam();
    ScratchDirectory dir;
    std::vector<uint8_t> values;
    for (int i = 0; i < WIDTH * HEIGHT; ++i) values.push_back(static_cast<uint8_t>((i * 53 + 7) % 256));
    write_file(dir / "TEST.DAT", dat_bytes(HEIGHT, WIDTH, "a test image", values));
    // Some formats hold only rasters with a place.
    const std::string sidecar = "geotransform 300000 10 0 5000000 0 -10\n";
    write_file(dir / "TEST.GEO", std::vector<uint8_t>(sidecar.begin(), sidecar.end()));
    const std::string out = "o." + extension;
    const RunOutcome run = run_convert({"export", "TEST.DAT", out}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    ReadRaster written;
    ASSERT_TRUE(read_raster(dir / out, written)) << "GDAL cannot read " << out;
    EXPECT_EQ(written.width, WIDTH);
    EXPECT_EQ(written.height, HEIGHT);
    if (!lossy(extension)) {
        EXPECT_EQ(written.planes.at(0), values);
    }
    EXPECT_TRUE(leaves_nothing_private(dir));
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryOutputFormat, testing::ValuesIn(format_extensions()),
                         [](const testing::TestParamInfo<std::string>& param_info) { return param_info.param; });

TEST(OutputFormats, GeoTiffScenesAreTiledAndCompressed) {
    ScratchDirectory dir;
    ASSERT_TRUE(make_raster(dir / "in.tif", small_scene()));
    ASSERT_EQ(run_program(SPARN_FILTER, {"smooth", "in.tif", "o.tif"}, dir.path()).status, 0);
    const RunOutcome info = run_program("/usr/bin/gdalinfo", {"o.tif"}, dir.path());
    EXPECT_NE(info.output.find("COMPRESSION=ZSTD"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Block=256x256"), std::string::npos) << info.output;
}

// The user's creation options go over the engines' own; one the format does not take is refused before any work.
TEST(OutputFormats, CreationOptionsGoOverTheEnginesOwn) {
    ScratchDirectory dir;
    ASSERT_TRUE(make_raster(dir / "in.tif", small_scene()));
    ASSERT_EQ(run_program(SPARN_FILTER, {"smooth", "in.tif", "plain.tif", "--co", "COMPRESS=NONE"}, dir.path()).status,
              0);
    const RunOutcome plain = run_program("/usr/bin/gdalinfo", {"plain.tif"}, dir.path());
    EXPECT_EQ(plain.output.find("COMPRESSION="), std::string::npos) << plain.output;
    EXPECT_NE(plain.output.find("Block=256x256"), std::string::npos) << plain.output;
    ASSERT_EQ(
        run_program(SPARN_CALC, {"ndvi", "in.tif", "in.tif", "d.tif", "--co=COMPRESS=DEFLATE"}, dir.path()).status, 0);
    const RunOutcome deflated = run_program("/usr/bin/gdalinfo", {"d.tif"}, dir.path());
    EXPECT_NE(deflated.output.find("COMPRESSION=DEFLATE"), std::string::npos) << deflated.output;
    ASSERT_EQ(run_program(SPARN_FILTER, {"smooth", "in.tif", "p.png", "--co", "ZLEVEL=9"}, dir.path()).status, 0);
    const RunOutcome refused =
        run_program(SPARN_FILTER, {"smooth", "in.tif", "o.tif", "--co", "SHARPNESS=3"}, dir.path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "sparn-filter: o.tif: driver GTiff does not support creation option SHARPNESS\n");
    EXPECT_FALSE(fs::exists(dir / "o.tif"));
}

// A scene written again in a format with fewer companions leaves none of the old ones.
TEST(OutputFormats, AnEarlierRastersCompanionsGoWhenTheNewOneHasNone) {
    ScratchDirectory dir;
    ASSERT_TRUE(make_raster(dir / "in.tif", small_scene()));
    RasterPlan unplaced = small_scene();
    unplaced.geotransform.reset();
    unplaced.epsg = 0;
    ASSERT_TRUE(make_raster(dir / "bare.tif", unplaced));
    ASSERT_EQ(run_program(SPARN_FILTER, {"median", "in.tif", "o.asc"}, dir.path()).status, 0);
    ASSERT_TRUE(fs::exists(dir / "o.prj"));
    ASSERT_EQ(run_program(SPARN_FILTER, {"median", "bare.tif", "o.asc"}, dir.path()).status, 0);
    EXPECT_FALSE(fs::exists(dir / "o.prj")) << "the old .prj would lend the new grid a place";
    ReadRaster written;
    ASSERT_TRUE(read_raster(dir / "o.asc", written));
    EXPECT_EQ(written.spatial_reference, "");
}

struct Refusal {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

class RefusedOutputs : public testing::TestWithParam<Refusal> {};

// Each is refused before any work: no file is made, an old one is kept.
TEST_P(RefusedOutputs, InOneLineBeforeAnyWork) {
    const Refusal& c = GetParam();
    ScratchDirectory dir;
    ASSERT_TRUE(make_raster(dir / "in.tif", small_scene()));
    write_file(dir / "IN.DAT", dat_bytes(HEIGHT, WIDTH, "image", std::vector<uint8_t>(WIDTH * HEIGHT, 9)));
    const std::string out = c.args.back();
    const std::vector<uint8_t> old{'o', 'l', 'd'};
    write_file(dir / out, old);
    const auto before = dir.names();
    const std::string tool = c.args.front();
    const std::vector<std::string> args(c.args.begin() + 1, c.args.end());
    const RunOutcome run = run_program(tool == "filter" ? SPARN_FILTER
                                       : tool == "calc" ? SPARN_CALC
                                                        : SPARN_CONVERT,
                                       args, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, c.message);
    EXPECT_EQ(dir.names(), before);
    EXPECT_EQ(test_support::read_file(dir / out), old);
}

const Refusal REFUSALS[] = {
    {"SceneToADem",
     {"filter", "median", "in.tif", "o.dem"},
     "sparn-filter: o.dem: the tools do not write .dem (USGSDEM), which cannot hold one 8-bit band whole and "
     "exactly; try .tif\n"},
    {"SceneToWebp",
     {"filter", "median", "in.tif", "o.webp"},
     "sparn-filter: o.webp: the tools do not write .webp (WEBP), which cannot hold one 8-bit band whole and "
     "exactly; try .tif\n"},
    {"SceneToAnImageFile",
     {"filter", "median", "in.tif", "o.dat"},
     "sparn-filter: o.dat: a scene's result is a raster such as OUT.tif; sparn-convert import makes an image file of "
     "it\n"},
    {"ImageFileToATiff",
     {"filter", "median", "IN.DAT", "o.tif"},
     "sparn-filter: o.tif: the result of image files is an image file such as OUT.DAT; sparn-convert export OUT.DAT "
     "o.tif makes a raster of it\n"},
    {"ImageFilesToAPng",
     {"calc", "ndvi", "IN.DAT", "IN.DAT", "o.png"},
     "sparn-calc: o.png: the result of image files is an image file such as OUT.DAT; sparn-convert export OUT.DAT "
     "o.png makes a raster of it\n"},
    {"ExportWithoutAPlaceToAFormatThatNeedsOne",
     {"convert", "export", "IN.DAT", "o.gpkg"},
     "sparn-convert: o.gpkg: a .gpkg holds only rasters with a place, and this one has none; try .tif\n"},
    {"ExportToAnImageFileName",
     {"convert", "export", "IN.DAT", "o.dat"},
     "sparn-convert: o.dat: the tools do not write .dat (ZMap), which cannot hold one 8-bit band whole and exactly; "
     "try .tif or .png\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedOutputs, testing::ValuesIn(REFUSALS),
                         [](const testing::TestParamInfo<Refusal>& param_info) { return param_info.param.name; });

// A FIFO, a device or a directory as OUT is never replaced by a plain file.
TEST(OutputPlaces, ThatAreNoPlainFileAreRefusedAndKept) {
    ScratchDirectory dir;
    ASSERT_TRUE(make_raster(dir / "in.tif", small_scene()));
    ASSERT_EQ(::mkfifo((dir / "fifo.tif").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.tif");
    const struct {
        std::string out;
        std::string message;
    } cases[] = {
        {"fifo.tif", "sparn-filter: fifo.tif: cannot replace it (is a FIFO)\n"},
        {"folder.tif", "sparn-filter: folder.tif: cannot replace it (is a directory)\n"},
        {"/dev/null", "sparn-filter: /dev/null: cannot replace it (is a device)\n"},
    };
    for (const auto& c : cases) {
        const RunOutcome run = run_program(SPARN_FILTER, {"median", "in.tif", c.out}, dir.path());
        EXPECT_EQ(run.status, 1) << c.out;
        EXPECT_EQ(run.output, c.message);
    }
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.tif"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.tif"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"fifo.tif", "folder.tif", "in.tif"}));
}

// A LUT or palette file is read no further than its format holds, and only when it is a plain file.
TEST(ColourFiles, ThatAreNoPlainFileOrTooLongAreRefusedAtOnce) {
    ScratchDirectory dir;
    write_file(dir / "IN.DAT", dat_bytes(HEIGHT, WIDTH, "image", std::vector<uint8_t>(WIDTH * HEIGHT, 9)));
    ASSERT_EQ(::mkfifo((dir / "silent.pal").c_str(), 0600), 0);
    write_file(dir / "LONG.STR", std::vector<uint8_t>(300000, 1));
    const struct {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{"--lut", "/dev/zero"}, "sparn-convert: /dev/zero: is a device, not a LUT or palette file\n"},
        {{"--palette", "/dev/urandom"}, "sparn-convert: /dev/urandom: is a device, not a LUT or palette file\n"},
        {{"--palette", "silent.pal"}, "sparn-convert: silent.pal: is a FIFO, not a LUT or palette file\n"},
        {{"--lut", "."}, "sparn-convert: .: is a directory, not a LUT or palette file\n"},
        {{"--lut", "LONG.STR"}, "sparn-convert: LONG.STR: more than 256 bytes, but a LUT file holds 256\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"export", "IN.DAT", "o.png"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunOutcome run = run_convert(args, dir.path());
        EXPECT_EQ(run.status, 1) << c.options.back();
        EXPECT_EQ(run.output, c.message);
    }
    EXPECT_FALSE(fs::exists(dir / "o.png"));
}

}  // namespace
}  // namespace hosttools_test
