// Real scenes through sparn and back to GIS: no-data apart from valid pixels,
// units, colour tables, formats of several files, --sample where
// gdal_translate puts it, and a scene too large for the workbench taken to
// its NDVI and back with its place.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "convert_support.h"

namespace hosttools_test {
namespace {

// Gives each parameterised test its case's own name in place of a number. GoogleTest accepts
// letters and digits there and needs the names to be unique within a suite, so every table entry
// below must keep to that.
template <typename Case>
std::string case_name(const testing::TestParamInfo<Case>& param_info) {
    return param_info.param.name;
}

// GDAL's order of terms: x origin, x step per pixel, x step per line, y origin, y step per pixel,
// y step per line. The last is negative because lines run southwards; the two zeros mean no
// rotation.
constexpr std::array<double, 6> UTM_PLACE{500000, 30, 0, 4000000, 0, -30};
// The EPSG code of WGS 84 / UTM zone 33N, whose unit is the metre.
constexpr int UTM_ZONE_33N = 32633;

TEST(SceneRoundTrip, NoDataStaysApartFromValidPixelsAndTheUnitsComeBack) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    constexpr int W = 40;
    constexpr int H = 30;
    RasterPlan plan = raster(W, H, "Int16");
    int no_data_pixels = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // The gap is 5 x 20 = 100 pixels in the upper left corner. Valid values then run from
            // 135 at (5, 0) to 692 at (39, 29), so a -9999 taken for a height would ruin the
            // stretch.
            const bool gap = x < 5 && y < 20;
            no_data_pixels += gap ? 1 : 0;
            plan.values.push_back(gap ? -9999 : 100 + 7 * x + 11 * y);
        }
    }
    plan.no_data = -9999;
    plan.geotransform = UTM_PLACE;
    plan.epsg = UTM_ZONE_33N;
    ASSERT_TRUE(make_raster(dir / "dem.tif", plan));

    RunOutcome run = run_convert({"import", "dem.tif", "DEM"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    DatFile dat;
    ASSERT_TRUE(read_dat(dir / "DEM.DAT", dat));
    // The lowest valid values are clipped at the 2 % point, onto 1, not 0.
    EXPECT_EQ(std::count(dat.values.begin(), dat.values.end(), 0), no_data_pixels);
    // More than one pixel at 1 shows that the clipped low end was gathered there, next to the
    // no-data value but apart from it.
    EXPECT_GT(std::count(dat.values.begin(), dat.values.end(), 1), 1);

    run = run_convert({"export", "DEM.DAT", "dem_out.tif"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    ReadRaster out;
    ASSERT_TRUE(read_raster(dir / "dem_out.tif", out));
    // The exported no-data value is the byte 0 that the image file uses, not the -9999 of the
    // source.
    EXPECT_EQ(out.no_data, std::optional<double>(0));
    EXPECT_EQ(out.geotransform, std::optional(UTM_PLACE));
    EXPECT_TRUE(same_srs(out.spatial_reference, UTM_ZONE_33N));
    // offset + scale x byte gives metres again, within half a step where no value was clipped.
    ASSERT_GT(out.scale, 0);
    // Both sides hold the pixels line by line, so one index serves the plan and the exported
    // plane.
    for (size_t i = 0; i < plan.values.size(); ++i) {
        const uint8_t byte = out.planes[0][i];
        // Bytes 1 and 255 are the ends of the stretch, where clipped values gather and the
        // original height is lost. No-data pixels have no height to compare.
        if (plan.values[i] == -9999 || byte == 1 || byte == 255) continue;
        // Rounding to a whole byte moves a value by at most half a step, which is scale / 2 in
        // metres; 1e-9 allows for floating-point error.
        ASSERT_NEAR(out.offset + out.scale * byte, plan.values[i], out.scale / 2 + 1e-9) << "pixel " << i;
    }
}

TEST(SceneRoundTrip, AColourTableComesAlongAsAPaletteFileAndGoesBackOnExport) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(8, 4, "Byte");
    // The pixels are the indices 0 to 4, so each of the five table entries is in use.
    for (int i = 0; i < 32; ++i) plan.values.push_back(i % 5);
    plan.colour_table = {{0, 0, 0}, {255, 0, 0}, {34, 139, 34}, {65, 105, 225}, {250, 250, 210}};
    plan.geotransform = UTM_PLACE;
    ASSERT_TRUE(make_raster(dir / "cover.tif", plan));

    RunOutcome run = run_convert({"import", "cover.tif", "COVER"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // The 256-colour view's file: red, green, blue in the VGA's 0-63, then 0; black past the table.
    const std::string palette = read_file(dir / "COVER.VGA");
    // 256 entries of four bytes each.
    ASSERT_EQ(palette.size(), 1024u);
    for (size_t i = 0; i < 256; ++i) {
        for (size_t k = 0; k < 4; ++k) {
            // Dividing by 4 takes 0-255 down to 0-63: the green 139 of entry 2 becomes 34. The
            // fourth byte of an entry, and all entries from the fifth on, must be 0.
            const int want = i < plan.colour_table.size() && k < 3 ? plan.colour_table[i][k] / 4 : 0;
            ASSERT_EQ(static_cast<uint8_t>(palette[i * 4 + k]), want) << "entry " << i << " byte " << k;
        }
    }
    // The line breaks on both sides make the match a whole line of the sidecar, not a part of a
    // longer one.
    EXPECT_NE(read_file(dir / "COVER.GEO").find("\ncolours COVER.VGA\n"), std::string::npos);
    DatFile dat;
    ASSERT_TRUE(read_dat(dir / "COVER.DAT", dat));
    EXPECT_NE(std::string(dat.header_text.begin(), dat.header_text.end()).find("the palette file COVER.VGA"),
              std::string::npos);

    run = run_convert({"export", "COVER.DAT", "cover_out.tif"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    ReadRaster out;
    ASSERT_TRUE(read_raster(dir / "cover_out.tif", out));
    // Indices must not be stretched as measured values are: a pixel of 3 has to come back as 3, or
    // it would point to another colour.
    EXPECT_EQ(out.planes[0], std::vector<uint8_t>(plan.values.begin(), plan.values.end()));
    ASSERT_EQ(out.colour_table.size(), 256u);
    // The table comes back exactly: the sidecar keeps what six bits a component cannot.
    for (size_t i = 0; i < plan.colour_table.size(); ++i) {
        const auto& c = plan.colour_table[i];
        // The palette file alone could not pass this: 139 is stored as 34, and 34 x 255 / 63
        // rounds to 138. The fourth component is opacity, 255 for a solid colour.
        EXPECT_EQ(out.colour_table[i], (std::array<short, 4>{c[0], c[1], c[2], 255})) << "entry " << i;
    }

    // An entry changed in the palette file (as a user may change the view's colours) wins,
    // on 0-255 again: 63 is 255, 20 is round(20 x 255 / 63) = 81.
    std::string edited = palette;
    // Entry 2 starts at byte 2 x 4 = 8 and held 8, 34, 8. The new 63, 20, 0 differs in every
    // component, so the sidecar's colour for this entry no longer matches the palette file.
    edited[2 * 4] = 63;
    edited[2 * 4 + 1] = 20;
    edited[2 * 4 + 2] = 0;
    write_file(dir / "COVER.VGA", std::vector<uint8_t>(edited.begin(), edited.end()));
    ASSERT_EQ(run_convert({"export", "COVER.DAT", "edited.tif"}, dir.path()).status, 0);
    ASSERT_TRUE(read_raster(dir / "edited.tif", out));
    ASSERT_EQ(out.colour_table.size(), 256u);
    EXPECT_EQ(out.colour_table[2], (std::array<short, 4>{255, 81, 0, 255}));
    // The neighbouring entry was not edited and must keep its colour, so a change to one entry
    // does not disturb another.
    EXPECT_EQ(out.colour_table[1], (std::array<short, 4>{255, 0, 0, 255}));
}

struct FormatCase {
    const char* name;
    const char* out;
    std::vector<std::string> files;  // every file the export leaves beside the image
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Failure messages then show the case name, not a dump of the object's bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class ExportOfSeveralFiles : public testing::TestWithParam<FormatCase> {};

const FormatCase SEVERAL_FILES_CASES[] = {
    {"EsriBandInterleaved", "out.bil", {"out.bil", "out.bil.aux.xml", "out.hdr", "out.prj"}},
    {"AsciiGrid", "out.asc", {"out.asc", "out.asc.aux.xml", "out.prj"}},
};

TEST_P(ExportOfSeveralFiles, LeavesEveryCompanionUnderItsFinalName) {
    const FormatCase& c = GetParam();
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(6, 4, "Byte");
    // The values run from 0 to 10 x 23 = 230, so they fit a byte and must come back unchanged.
    for (int i = 0; i < 24; ++i) plan.values.push_back(10 * i);
    plan.geotransform = UTM_PLACE;
    plan.epsg = UTM_ZONE_33N;
    ASSERT_TRUE(make_raster(dir / "in.tif", plan));
    ASSERT_EQ(run_convert({"import", "in.tif", "IN"}, dir.path()).status, 0);
    // With the source gone, the export has nothing but IN.DAT and its sidecar to work from, and
    // the listing below holds just the import's and the export's files.
    fs::remove(dir / "in.tif");

    const RunOutcome run = run_convert({"export", "IN.DAT", c.out}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> want{"IN.DAT", "IN.GEO"};
    want.insert(want.end(), c.files.begin(), c.files.end());
    // The directory listing is compared as an ordered list, so the expected names are sorted too;
    // capitals come before small letters.
    std::sort(want.begin(), want.end());
    // Equality in both directions: a missing companion fails, and so does a leftover temporary
    // file or a companion under another name.
    EXPECT_EQ(dir.names(), want);
    ReadRaster out;
    ASSERT_TRUE(read_raster(dir / c.out, out));
    EXPECT_EQ(out.planes[0], std::vector<uint8_t>(plan.values.begin(), plan.values.end()));
    EXPECT_EQ(out.geotransform, std::optional(UTM_PLACE));
    EXPECT_TRUE(same_srs(out.spatial_reference, UTM_ZONE_33N)) << out.spatial_reference;
    // Each file listed with the raster when it is read back must exist under that name in the
    // directory.
    for (const std::string& file : out.files) EXPECT_TRUE(fs::exists(dir / file)) << file;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportOfSeveralFiles, testing::ValuesIn(SEVERAL_FILES_CASES), case_name<FormatCase>);

TEST(SceneRoundTrip, AnExportTakesAwayTheCompanionsOfAnEarlierOneThatWouldLendItsPlace) {
    ScratchDirectory dir;
    RasterPlan plan = raster(4, 3, "Byte");
    plan.values.assign(12, 5);
    plan.geotransform = UTM_PLACE;
    plan.epsg = UTM_ZONE_33N;
    ASSERT_TRUE(make_raster(dir / "in.tif", plan));
    ASSERT_EQ(run_convert({"import", "in.tif", "PLACED"}, dir.path()).status, 0);
    // This image gets no .GEO file, so its export has no place to write.
    write_file(dir / "BARE.DAT", dat_bytes(3, 4, "no place", std::vector<uint8_t>(12, 9)));
    fs::remove(dir / "in.tif");

    ASSERT_EQ(run_convert({"export", "PLACED.DAT", "out.asc"}, dir.path()).status, 0);
    // Proves that the first export did leave a projection file; without this check its absence
    // later would show nothing.
    ASSERT_TRUE(fs::exists(dir / "out.prj"));
    const RunOutcome run = run_convert({"export", "BARE.DAT", "out.asc"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // out.prj must be gone from the list. If it stayed, a reader of the new out.asc would take the
    // projection of PLACED for that of BARE.
    EXPECT_EQ(dir.names(),
              (std::vector<std::string>{"BARE.DAT", "PLACED.DAT", "PLACED.GEO", "out.asc", "out.asc.aux.xml"}));
    ReadRaster out;
    ASSERT_TRUE(read_raster(dir / "out.asc", out));
    EXPECT_EQ(out.spatial_reference, "");
    // The nines of BARE, not the fives of PLACED, show that the second export replaced the grid
    // itself.
    EXPECT_EQ(out.planes[0], std::vector<uint8_t>(12, 9));
}

// A window of the 60 x 45 test raster and the sample to take from it. The window must lie inside
// the raster, and its sides must divide evenly because the test computes the output size with
// integer division.
struct SampleCase {
    const char* name;
    int x, y, width, height, sample;  // width and height multiples of the sample
};

void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.name;
}

class SampleLikeGdalTranslate : public testing::TestWithParam<SampleCase> {};

// These give outputs of 16 x 12, 15 x 11 and 4 x 2 pixels. Odd and even samples are both needed,
// since a block of even size has no single middle pixel and the choice of one must agree with
// GDAL's.
const SampleCase SAMPLE_CASES[] = {
    {"OddSampleInAWindow", 3, 5, 48, 36, 3},
    {"EvenSampleOfTheWhole", 0, 0, 60, 44, 4},
    {"FifteenAsTheToolSuggests", 0, 1, 60, 30, 15},
};

TEST_P(SampleLikeGdalTranslate, GivesTheSamePixelsAndPlace) {
    const SampleCase& c = GetParam();
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(60, 45, "Byte");
    // A fixed seed repeats the same raster on each run. Random values make a choice one pixel off
    // show up, where a smooth or constant raster could hide it.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(0, 255);
    for (int i = 0; i < 60 * 45; ++i) plan.values.push_back(value(random));
    plan.geotransform = UTM_PLACE;
    plan.epsg = UTM_ZONE_33N;
    ASSERT_TRUE(make_raster(dir / "in.tif", plan));
    const auto text = [](int n) { return std::to_string(n); };

    // gdal_translate gets the output size, not the sample: a 48 x 36 window with sample 3 becomes
    // 16 x 12. Nearest resampling picks existing pixels, so the results can be compared exactly.
    const RunOutcome theirs =
        run_program(GDAL_TRANSLATE,
                    {"-q", "-r", "nearest", "-srcwin", text(c.x), text(c.y), text(c.width), text(c.height), "-outsize",
                     text(c.width / c.sample), text(c.height / c.sample), "in.tif", "theirs.tif"},
                    dir.path());
    ASSERT_EQ(theirs.status, 0) << theirs.output;
    const RunOutcome ours = run_convert({"import", "in.tif", "OURS", "--window", text(c.x), text(c.y), text(c.width),
                                         text(c.height), "--sample", text(c.sample)},
                                        dir.path());
    ASSERT_EQ(ours.status, 0) << ours.output;
    ASSERT_EQ(run_convert({"export", "OURS.DAT", "ours.tif"}, dir.path()).status, 0);

    ReadRaster a;
    ReadRaster b;
    ASSERT_TRUE(read_raster(dir / "theirs.tif", a));
    ASSERT_TRUE(read_raster(dir / "ours.tif", b));
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.height, a.height);
    EXPECT_EQ(b.planes, a.planes);
    // For the first case the origin moves 3 pixels east and 5 lines south, to 500090 and 3999850,
    // and the steps become 90 and -90.
    EXPECT_EQ(b.geotransform, a.geotransform);
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleLikeGdalTranslate, testing::ValuesIn(SAMPLE_CASES), case_name<SampleCase>);

TEST(SceneRoundTrip, ARotatedGeotransformMovesWithTheWindowAndTheSample) {
    ScratchDirectory dir;
    RasterPlan plan = raster(20, 15, "Byte");
    // 251 is not a multiple of the line length of 20, so pixels in the same column of neighbouring
    // lines differ and a shifted window would be noticed.
    for (int i = 0; i < 20 * 15; ++i) plan.values.push_back(i % 251);
    // The terms 5 and 4 are the rotation: a move along a line also changes y, and a move down the
    // lines also changes x. An import that scaled just the two main steps would fail here.
    plan.geotransform = std::array<double, 6>{500000, 25, 5, 4000000, 4, -25};
    plan.epsg = UTM_ZONE_33N;
    ASSERT_TRUE(make_raster(dir / "rotated.tif", plan));

    ASSERT_EQ(
        run_convert({"import", "rotated.tif", "PART", "--window", "3", "2", "12", "9", "--sample", "3"}, dir.path())
            .status,
        0);
    ASSERT_EQ(run_convert({"export", "PART.DAT", "part.tif"}, dir.path()).status, 0);
    // The 12 x 9 window with sample 3 gives 4 x 3 pixels. gdal_translate uses nearest resampling
    // by default.
    const RunOutcome theirs = run_program(
        GDAL_TRANSLATE, {"-q", "-srcwin", "3", "2", "12", "9", "-outsize", "4", "3", "rotated.tif", "theirs.tif"},
        dir.path());
    ASSERT_EQ(theirs.status, 0) << theirs.output;
    ReadRaster ours;
    ReadRaster gdal;
    ASSERT_TRUE(read_raster(dir / "part.tif", ours));
    ASSERT_TRUE(read_raster(dir / "theirs.tif", gdal));
    // The corner moves 3 pixels and 2 lines along both rotated axes; the steps grow threefold.
    const std::array<double, 6> want{500000 + 3 * 25 + 2 * 5, 75, 15, 4000000 + 3 * 4 - 2 * 25, 12, -75};
    EXPECT_EQ(ours.geotransform, std::optional(want));
    EXPECT_EQ(ours.geotransform, gdal.geotransform);
    EXPECT_EQ(ours.planes, gdal.planes);
    EXPECT_TRUE(same_srs(ours.spatial_reference, UTM_ZONE_33N));
}

// The message is compared with the whole output, so it must include the program's prefix and the
// final line break.
struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class ImportRefusals : public testing::TestWithParam<RefusalCase> {};

// Each name depends on what the test sets up: scenes and HELD.GEO are directories and PIPED.GEO is
// a FIFO, while new/ does not exist and is known as a directory by its slash alone.
const RefusalCase REFUSAL_CASES[] = {
    {"EmptyName", {"import", "in.tif", ""}, "sparn-convert: import needs a NAME for the image file, such as SCENE\n"},
    {"Root", {"import", "in.tif", "/"}, "sparn-convert: /: is a directory; give a NAME inside it, such as /SCENE\n"},
    {"ADirectory",
     {"import", "in.tif", "scenes"},
     "sparn-convert: scenes: is a directory; give a NAME inside it, such as scenes/SCENE\n"},
    {"ADirectoryToBe",
     {"import", "in.tif", "new/"},
     "sparn-convert: new/: is a directory; give a NAME inside it, such as new/SCENE\n"},
    {"SidecarIsADirectory",
     {"import", "in.tif", "HELD"},
     "sparn-convert: HELD.GEO: is a directory, not a file sparn can replace; move it away\n"},
    {"SidecarIsAFifo",
     {"import", "in.tif", "PIPED"},
     "sparn-convert: PIPED.GEO: is a FIFO, not a file sparn can replace; move it away\n"},
};

TEST_P(ImportRefusals, ReplaceNothing) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(3, 2, "Byte");
    plan.values = {1, 2, 3, 4, 5, 6};
    plan.geotransform = UTM_PLACE;
    ASSERT_TRUE(make_raster(dir / "in.tif", plan));
    fs::create_directory(dir / "scenes");
    fs::create_directory(dir / "HELD.GEO");
    // An older image stands beside each sidecar that cannot be replaced. The import has to find
    // the obstacle before it touches the image, or the old pixels would be lost with no new
    // sidecar to match.
    write_file(dir / "HELD.DAT", {'o', 'l', 'd'});
    write_file(dir / "PIPED.DAT", {'o', 'l', 'd'});
    // Opening a FIFO normally waits for the other end, so an import that simply opened this one
    // could hang instead of reporting it.
    ASSERT_EQ(::mkfifo((dir / "PIPED.GEO").c_str(), 0600), 0);
    const auto before = dir.names();

    const RunOutcome run = run_convert(GetParam().args, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, GetParam().message);
    // The same names as before: no new image, sidecar or temporary file remains after a refusal.
    EXPECT_EQ(dir.names(), before);
    EXPECT_EQ(read_file(dir / "HELD.DAT"), "old");
    EXPECT_EQ(read_file(dir / "PIPED.DAT"), "old");
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportRefusals, testing::ValuesIn(REFUSAL_CASES), case_name<RefusalCase>);

TEST(SceneRoundTrip, ExportFindsTheImageFileImportNamed) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(3, 2, "Byte");
    plan.values = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(make_raster(dir / "in.tif", plan));
    ASSERT_EQ(run_convert({"import", "in.tif", "L7"}, dir.path()).status, 0);
    // The name is given without an extension, just as it was given to import, and export has to
    // find the image file from it.
    const RunOutcome run = run_convert({"export", "L7", "l7.tif"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    ReadRaster out;
    ASSERT_TRUE(read_raster(dir / "l7.tif", out));
    EXPECT_EQ(out.planes[0], (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

// A Landsat-like scene of 349 x 352 pixels in six 16-bit bands with no-data
// around it: too large for the workbench, so --fit, its NDVI in the workbench
// and by sparn-calc, and both back to GIS in their place.
TEST(SceneRoundTrip, ASceneTooLargeForTheWorkbenchGoesToItsNdviAndBack) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    constexpr int W = 349;
    constexpr int H = 352;
    RasterPlan plan = raster(W, H, "UInt16", 6);
    for (int band = 1; band <= 6; ++band) {
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // No-data fills a triangle in the upper left corner and the last 19 columns, x
                // from 330 to 348.
                const bool outside = x + y < 40 || x > W - 20;
                // A disc of radius 30 around (200, 150). Near infrared is below red there, 200
                // against 400, while on land it is above, so the scene has NDVI values of both
                // signs.
                const bool water = (x - 200) * (x - 200) + (y - 150) * (y - 150) < 900;
                const double red = water ? 400 : 900 + 3 * x;
                const double nir = water ? 200 : 2500 + 5 * y;
                // Bands follow one another whole in plan.values. Valid pixels are at least 200, so
                // none can be mistaken for the no-data 0.
                plan.values.push_back(outside ? 0 : band == 4 ? nir : band == 3 ? red : 1000 + band * 10);
            }
        }
    }
    plan.no_data = 0;
    plan.geotransform = UTM_PLACE;
    plan.epsg = UTM_ZONE_33N;
    ASSERT_TRUE(make_raster(dir / "L7.tif", plan));

    RunOutcome run = run_convert({"import", "L7.tif", "NIR", "-b", "4", "--fit"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // The points can be checked by hand: the water is about 2,800 of some 115,000 valid pixels,
    // more than 2 %, so the low point is its 200. The top 2 % is about seven lines, down to y =
    // 345, where 2500 + 5 x 345 = 4225.
    EXPECT_EQ(run.output,
              "sparn-convert: note: --fit took line sample 2 and pixel sample 2 (the centre pixel of every 2 x 2 "
              "block): NIR.DAT is 175 x 176 pixels\n"
              "sparn-convert: note: the band was stretched between its own 2 % and 98 % points (200 and 4225): a band "
              "stretched by its own points does not combine with it in an NDVI, ratio or arithmetic; import both "
              "with one --scale 0 MAX, or give sparn-calc the scenes themselves\n");
    run = run_convert({"import", "L7.tif", "RED", "--band=3", "--fit"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    DatFile nir;
    ASSERT_TRUE(read_dat(dir / "NIR.DAT", nir));
    // An odd side rounds up: 349 / 2 gives 175 pixels, while 352 / 2 gives 176 exactly.
    EXPECT_EQ(nir.line_length, 175);
    EXPECT_EQ(nir.lines, 176);

    // The workbench: Multi-image., NDVI of NIR and RED, then "Save image." as NDVI and Esc.
    const std::string keys =
        "<Space> <Up> <Up> <Up> <Enter> <Down> <Down> <Down> <Down> <Down> <Enter> NIR <Enter> RED <Enter>\n"
        "<Right> <Enter> NDVI <Enter> <Esc>\n";
    write_file(dir / "ndvi.keys", std::vector<uint8_t>(keys.begin(), keys.end()));
    run = run_program(SPARN_BINARY,
                      {"--headless", "--keys", "ndvi.keys", "--dump", "end.txt", "--data", SPARN_BUILD_DATA_DIR},
                      dir.path());
    // The dump is added to the failure message because a key that went astray shows on the screen
    // at the end, not necessarily in the output.
    ASSERT_EQ(run.status, 0) << run.output << read_file(dir / "end.txt");
    // The workbench's save keeps the place of NIR, the image it loaded, in NDVI.GEO; no-data is 255 (both bands 0).
    run = run_convert({"export", "NDVI.DAT", "ndvi.tif", "--nodata", "255"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;

    ASSERT_EQ(run_program(SPARN_CALC, {"ndvi", "NIR.DAT", "RED.DAT", "CALC.DAT"}, dir.path()).status, 0);
    ASSERT_EQ(run_convert({"export", "CALC.DAT", "calc.tif"}, dir.path()).status, 0);
    ASSERT_EQ(run_program(SPARN_FILTER, {"median", "NDVI.DAT", "SMOOTH.DAT"}, dir.path()).status, 0);

    // Sample 2 doubles the steps from 30 to 60 metres; the origin stays, because --fit keeps the
    // upper left corner.
    const std::array<double, 6> fitted{500000, 60, 0, 4000000, 0, -60};
    ReadRaster workbench;
    ReadRaster calc;
    ASSERT_TRUE(read_raster(dir / "ndvi.tif", workbench));
    ASSERT_TRUE(read_raster(dir / "calc.tif", calc));
    for (const ReadRaster* out : {&workbench, &calc}) {
        EXPECT_EQ(out->width, 175);
        EXPECT_EQ(out->height, 176);
        EXPECT_EQ(out->geotransform, std::optional(fitted));
        EXPECT_TRUE(same_srs(out->spatial_reference, UTM_ZONE_33N));
    }
    EXPECT_EQ(workbench.no_data, std::optional<double>(255));
    // Both programs start from the same two stretched files, so their results must agree byte for
    // byte, not just nearly.
    EXPECT_EQ(workbench.planes, calc.planes) << "the workbench's NDVI and sparn-calc's agree";
    // Outside the scene both bands are no-data: 255 there and nowhere else.
    DatFile red;
    ASSERT_TRUE(read_dat(dir / "RED.DAT", red));
    for (size_t i = 0; i < red.values.size(); ++i) {
        // The equality of two conditions tests both directions: a pixel with no data in both bands
        // must be 255, and a valid pixel must not be. Valid pixels are 1 or more after import, so
        // 0 in both bands marks the outside.
        ASSERT_EQ(workbench.planes[0][i] == 255, red.values[i] == 0 && nir.values[i] == 0) << "pixel " << i;
    }
    // A filtered workbench image takes the place given to it too.
    ASSERT_EQ(run_convert({"export", "SMOOTH.DAT", "smooth.tif", "--like", "NIR.DAT"}, dir.path()).status, 0);
    ReadRaster smooth;
    ASSERT_TRUE(read_raster(dir / "smooth.tif", smooth));
    EXPECT_EQ(smooth.geotransform, std::optional(fitted));
}

}  // namespace
}  // namespace hosttools_test
