// sparn-convert export: the grey values or the workbench's colours in files GDAL
// reads back, the georeferencing and header text restored, and an export that
// imports as the very same image file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "convert_support.h"

namespace hosttools_test {
namespace {

// Runs the converter as a separate program in a scratch directory and checks its exit status, its
// exact output and the files it leaves. The tests write small image, sidecar, LUT and palette
// files, call export, and read the result back through GDAL, or import it again and compare bytes.
// The colour tests take their expected pixels either from a headless run of the workbench or from
// a table of values worked out by hand. Case tables feed the parameterised tests, and the relative
// names in them resolve against the scratch directory, so the input files must be written before
// the run.
template <typename Case>
std::string case_name(const testing::TestParamInfo<Case>& param_info) {
    // GoogleTest appends this to the test's name, so within one table the names must be unique and
    // hold only letters, digits and underscores.
    return param_info.param.name;
}

std::vector<uint8_t> ramp_values(int pixels, int lines) {
    std::vector<uint8_t> values;
    // The cast keeps the low eight bits, so the ramp wraps: i = 7 gives 259 + 1 = 260, stored as
    // 4. The i / 7 term shifts the pattern as it goes on, so that swapped or displaced rows show
    // up in a comparison.
    for (int i = 0; i < pixels * lines; ++i) values.push_back(static_cast<uint8_t>(i * 37 + i / 7));
    return values;
}

// The step is written with 17 significant digits, enough to give back the same double, because the
// test compares the geotransform for exact equality.
constexpr const char* SIDECAR =
    "# The georeferencing of TEST.DAT.\n"
    "geotransform 300000.5 0.10000000000000001 0 5200000.25 0 -0.10000000000000001\n";

struct FormatCase {
    const char* name;
    // The extension is what selects the output format; no format option is passed.
    const char* out;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// struct would be shown as raw bytes, pointer values included, which can differ between runs.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class ExportFormat : public testing::TestWithParam<FormatCase> {};

const FormatCase FORMAT_CASES[] = {{"GeoTiff", "out.tif"}, {"Png", "out.png"}};

TEST_P(ExportFormat, WritesTheGreyValuesTheGeoreferencingAndTheHeaderText) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const auto values = ramp_values(7, 5);
    write_file(dir / "TEST.DAT", dat_bytes(5, 7, "A test image.\r\nIts second line.", values));
    // SIDECAR is a pointer, so the length is measured up to the terminating NUL, which stays out
    // of the file.
    write_file(dir / "TEST.GEO", std::vector<uint8_t>(SIDECAR, SIDECAR + std::char_traits<char>::length(SIDECAR)));

    const RunOutcome run = run_convert({"export", "TEST.DAT", GetParam().out}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // A successful export of an image with a sidecar is silent; even a note would fail here.
    EXPECT_EQ(run.output, "");
    ReadRaster raster;
    ASSERT_TRUE(read_raster(dir / GetParam().out, raster));
    EXPECT_EQ(raster.width, 7);
    EXPECT_EQ(raster.height, 5);
    ASSERT_EQ(raster.bands, 1);
    // Planes are compared as flat vectors, row after row, so this also fixes the order of lines
    // and pixels.
    EXPECT_EQ(raster.planes[0], values);
    ASSERT_TRUE(raster.geotransform.has_value());
    EXPECT_EQ(*raster.geotransform,
              (std::array<double, 6>{300000.5, 0.10000000000000001, 0, 5200000.25, 0, -0.10000000000000001}));
    EXPECT_EQ(raster.metadata("SPARN_HEADER_TEXT"), "A test image.\r\nIts second line.");
    // The readable text gives back all 503 bytes (the text, Ctrl-Z, zeros): no hex beside it.
    EXPECT_EQ(raster.metadata("SPARN_HEADER_BYTES"), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportFormat, testing::ValuesIn(FORMAT_CASES), case_name<FormatCase>);

class ExportRoundTrip : public testing::TestWithParam<FormatCase> {};

// The comparison is of whole files, header included, so everything in the 512 header bytes has to
// survive the raster format. The sidecar is compared by content instead, since its srs text may be
// worded differently after passing through GDAL.
TEST_P(ExportRoundTrip, ImportsAsTheSameImageFileAndSidecar) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    // A header text as the workbench's editor leaves it: blanks behind the Ctrl-Z,
    // and a byte of code page 437 in the text.
    auto bytes = dat_bytes(33, 45, "Ratio of bands 4 and 3, \x9b 1992.\n", ramp_values(45, 33));
    // The text field starts at byte 9 of the 512-byte header. The text is 32 bytes long, so the
    // blanks start behind it, at byte 43, and run to the end of the header.
    std::fill(bytes.begin() + 9 + 34, bytes.begin() + 512, ' ');
    // Byte 300 lies among those blanks, far behind the end of the text. The readable text alone
    // cannot give it back, so the export must carry the field's bytes as well.
    bytes[300] = 0xB0;
    write_file(dir / "TEST.DAT", bytes);
    const std::string sidecar =
        "# The georeferencing of TEST.DAT, kept by sparn-convert.\n"
        "geotransform 440720 60 0 3751320 0 -60\n"
        "srs " +
        std::string(
            "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],PRIMEM[\"Greenwich\","
            "0],UNIT[\"degree\",0.0174532925199433],AUTHORITY[\"EPSG\",\"4326\"]]") +
        "\n";
    write_file(dir / "TEST.GEO", std::vector<uint8_t>(sidecar.begin(), sidecar.end()));

    ASSERT_EQ(run_convert({"export", "TEST.DAT", GetParam().out}, dir.path()).status, 0);
    // BACK has no extension: import makes both BACK.DAT and BACK.GEO from it.
    const RunOutcome run = run_convert({"import", GetParam().out, "BACK"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(read_file(dir / "BACK.DAT"), read_file(dir / "TEST.DAT"));
    const std::string back = read_file(dir / "BACK.GEO");
    // The newline in front ties the match to the start of a line, so the same words inside a
    // comment would not pass.
    EXPECT_NE(back.find("\ngeotransform 440720 60 0 3751320 0 -60\n"), std::string::npos) << back;
    const size_t srs = back.find("\nsrs ");
    ASSERT_NE(srs, std::string::npos) << back;
    // The match starts at the newline, so srs + 5 skips it and "srs ", and the search for the
    // line's end must start at srs + 1 or it would find that same newline. The definition is
    // compared by meaning with EPSG code 4326, not letter by letter.
    EXPECT_TRUE(same_srs(back.substr(srs + 5, back.find('\n', srs + 1) - srs - 5), 4326)) << back;
}

// The counterpart of the round trip: the stored header text may be restored only while the pixels
// are still those it was exported with. This is a plain test and runs once, for GeoTIFF.
TEST(ExportRoundTrip, AnExportWhosePixelsChangedGetsAHeaderTextOfItsOwn) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    write_file(dir / "TEST.DAT", dat_bytes(2, 3, "The original.", {1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(run_convert({"export", "TEST.DAT", "out.tif"}, dir.path()).status, 0);
    ReadRaster exported;
    ASSERT_TRUE(read_raster(dir / "out.tif", exported));
    // Another program changes one pixel and keeps the metadata.
    RasterPlan edited = raster(3, 2, "Byte");
    // Only the last value differs, 7 for 6. Size and type stay the same, so only a check of the
    // pixel values themselves can tell the two rasters apart.
    edited.values = {1, 2, 3, 4, 5, 7};
    // All metadata items are carried over, including the original header text, so import has the
    // old text at hand and must decline it.
    edited.metadata = exported.items;
    ASSERT_TRUE(make_raster(dir / "edited.tif", edited));

    ASSERT_EQ(run_convert({"import", "edited.tif", "BACK"}, dir.path()).status, 0);
    DatFile dat;
    ASSERT_TRUE(read_dat(dir / "BACK.DAT", dat));
    EXPECT_EQ(dat.header_text, header_field("From edited.tif, band 1 of 1 (Byte), by sparn-convert.\r\n"
                                            "8-bit values as they are.\r\n"
                                            "The whole raster, 3 x 2 pixels.\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportRoundTrip, testing::ValuesIn(FORMAT_CASES), case_name<FormatCase>);

// The workbench itself draws the scene: its screen is the expected picture.
struct ScreenCase {
    const char* name;
    // When this is false and own_palette is empty, no palette is named to either program and both
    // use their default.
    bool palette_file;                 // COLOURS.PAL, an EGA palette
    std::vector<uint8_t> own_palette;  // a palette file of the test's, when not empty
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class ExportColours : public testing::TestWithParam<ScreenCase> {};

const ScreenCase SCREEN_CASES[] = {
    {"LutWithTheStartUpPalette", false, {}},
    {"LutWithAnEgaPalette", true, {}},
    // A grey ramp whose registers are not the standard ones: the mode set's
    // registers still pick the entries the indices show.
    {"LutWithAGreyRampOfOtherRegisters", false, {7, 0, 1, 2, 3, 4, 5, 20, 56, 57, 58, 59, 60, 61, 63, 62, 1, 0, 0, 0}},
};

// Both programs get the same image, LUT and palette, and the export must match the screen pixel
// for pixel. If the workbench's drawing changes, the expectation changes with it, as no colours
// are stored here.
TEST_P(ExportColours, GivesTheColoursTheWorkbenchShows) {
    const ScreenCase& c = GetParam();
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    for (const char* name : {"LANDRED.DAT", "STRETCH.STR", "COLOURS.PAL"})
        fs::copy_file(fs::path(SPARN_SAMPLES_DIR) / name, dir / name);
    std::string palette_name;
    if (c.palette_file) palette_name = "COLOURS";
    if (!c.own_palette.empty()) {
        // This comes second, so a palette of the test's own would win if a case set both.
        write_file(dir / "GREYS.PAL", c.own_palette);
        palette_name = "GREYS";
    }
    // The keys walk through the workbench's menu and its entry fields in order, so a change to
    // that form breaks the script. Names are typed without extension here, while the converter is
    // given them in full.
    std::string keys = "<Space> <Enter> LANDRED <Enter> <Enter> <Down> <Enter> STRETCH <Enter> <Down> ";
    // Without a palette the field is passed over by the next Down and stays as it was.
    if (!palette_name.empty()) keys += "<Enter> " + palette_name + " <Enter> ";
    keys += "<Down> <Enter>\n";
    write_file(dir / "keys.txt", std::vector<uint8_t>(keys.begin(), keys.end()));
    const RunOutcome shown = run_program(
        SPARN_BINARY, {"--headless", "--keys", "keys.txt", "--png", "screen.png", "--data", SPARN_BUILD_DATA_DIR},
        dir.path());
    // Status 3 means that the keys ran out while the program waited for another. Any other status
    // means that the script did not end on the display, and screen.png would be no valid
    // reference.
    ASSERT_EQ(shown.status, 3) << "the display should wait for a key: " << shown.output;

    std::vector<std::string> args{"export", "LANDRED.DAT", "red.png", "--lut", "STRETCH.STR"};
    if (!palette_name.empty()) args.insert(args.end(), {"--palette", palette_name + ".PAL"});
    const RunOutcome run = run_convert(args, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;

    ReadRaster screen;
    ReadRaster exported;
    ASSERT_TRUE(read_raster(dir / "screen.png", screen));
    ASSERT_TRUE(read_raster(dir / "red.png", exported));
    ASSERT_EQ(exported.bands, 3);
    ASSERT_EQ(exported.width, 512);
    ASSERT_EQ(exported.height, 256);
    ASSERT_EQ(screen.width, 640);
    // The screenshot may carry a further band, such as alpha; only the first three are compared.
    ASSERT_GE(screen.bands, 3);
    // A 512 x 256 image is drawn from column 64 and pixel row 33 (row 32 from 0).
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 512; ++x) {
            for (int b = 0; b < 3; ++b) {
                const auto want = screen.planes[b][static_cast<size_t>((32 + y) * 640 + 64 + x)];
                // The assertion ends the test at the first difference; an expectation could print
                // up to 393,216 failures.
                ASSERT_EQ(exported.planes[b][static_cast<size_t>(y * 512 + x)], want)
                    << "pixel " << x << ", line " << y << ", band " << b + 1;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportColours, testing::ValuesIn(SCREEN_CASES), case_name<ScreenCase>);

// The 256-colour view: a palette file of red, green, blue, 0 on the 0-63 scale,
// shown on the 0-255 scale as (c * 255 + 31) / 63. Green has bit 6 set in some
// entries, which the colour table does not keep.
std::vector<uint8_t> vga_palette_file() {
    // Four bytes for each of 256 entries give 1,024 bytes, the size by which a palette file counts
    // as one of 256 colours. Entry 100 holds 36, 72, 27: green loses bit 6 and becomes 8, and
    // scaling gives 146, 32, 109, as the first case below expects.
    std::vector<uint8_t> bytes;
    for (int k = 0; k < 256; ++k) {
        bytes.push_back(static_cast<uint8_t>(k & 63));
        bytes.push_back(static_cast<uint8_t>((k * 2) & 127));
        bytes.push_back(static_cast<uint8_t>(63 - (k & 63)));
        bytes.push_back(0);
    }
    return bytes;
}

struct VgaCase {
    const char* name;
    bool with_lut;
    std::vector<std::array<uint8_t, 4>> expected;  // value, red, green, blue
};

void PrintTo(const VgaCase& c, std::ostream* os) {
    *os << c.name;
}

class ExportVgaColours : public testing::TestWithParam<VgaCase> {};

// With the LUT, the expected entry is (v - 16) * 255 / 223, rounded down and held within 0 to 255.
// Value 100 gives 84 * 255 / 223 = 96, whose bytes 32, 64, 31 show as 130, 0, 125. Value 239 gives
// exactly 255, and values below 16 or above 239 take the first or last entry.
const VgaCase VGA_CASES[] = {
    {"PaletteEntryOfEachValue",
     false,
     {{0, 0, 0, 255}, {1, 4, 8, 251}, {100, 146, 32, 109}, {200, 32, 65, 223}, {255, 255, 251, 0}}},
    // The default LUT (v / 16) first lifts 16 off index 0 and reaches 15 at 240:
    // values 16 ... 239 stretch over the 256 entries.
    {"EntriesOfTheStretchTheLutGives",
     true,
     {{0, 0, 0, 255},
      {16, 0, 0, 255},
      {17, 4, 8, 251},
      {100, 130, 0, 125},
      {128, 0, 0, 255},
      {238, 247, 235, 8},
      {239, 255, 251, 0},
      {255, 255, 251, 0}}},
};

TEST_P(ExportVgaColours, GivesThe256ColourViewsColours) {
    const VgaCase& c = GetParam();
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    std::vector<uint8_t> values(256);
    // Pixel v holds value v, so in the exported planes the index v is at once the column and the
    // grey value looked up.
    for (int v = 0; v < 256; ++v) values[static_cast<size_t>(v)] = static_cast<uint8_t>(v);
    write_file(dir / "ALL.DAT", dat_bytes(1, 256, "all values", values));
    write_file(dir / "RAMP.VGA", vga_palette_file());
    std::vector<uint8_t> lut(256);
    // Sixteen steps of 16 values: 0 to 15 give 0, and 240 to 255 give 15.
    for (int v = 0; v < 256; ++v) lut[static_cast<size_t>(v)] = static_cast<uint8_t>(v / 16);
    write_file(dir / "DEFAULT.STR", lut);
    std::vector<std::string> args{"export", "ALL.DAT", "all.tif", "--palette", "RAMP.VGA"};
    if (c.with_lut) args.insert(args.end(), {"--lut", "DEFAULT.STR"});

    const RunOutcome run = run_convert(args, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    ReadRaster raster;
    ASSERT_TRUE(read_raster(dir / "all.tif", raster));
    ASSERT_EQ(raster.bands, 3);
    for (const auto& [v, r, g, b] : c.expected) {
        // The bytes are widened to int so that a failure prints numbers, not characters.
        EXPECT_EQ((std::array<int, 3>{raster.planes[0][v], raster.planes[1][v], raster.planes[2][v]}),
                  (std::array<int, 3>{r, g, b}))
            << "value " << int{v};
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportVgaColours, testing::ValuesIn(VGA_CASES), case_name<VgaCase>);

TEST(Export, ReplacesAnEarlierExportAndItsAuxiliaryFile) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    write_file(dir / "TEST.DAT", dat_bytes(2, 3, "six pixels", {1, 2, 3, 4, 5, 6}));
    write_file(dir / "TEST.GEO", std::vector<uint8_t>(SIDECAR, SIDECAR + std::char_traits<char>::length(SIDECAR)));
    ASSERT_EQ(run_convert({"export", "TEST.DAT", "out.png"}, dir.path()).status, 0);
    // PNG has no room for georeferencing; GDAL keeps it beside the file.
    ASSERT_TRUE(fs::exists(dir / "out.png.aux.xml"));

    // The second export has no georeferencing to write. An auxiliary file left from the first
    // would be read along with the new PNG and give it the old place.
    fs::remove(dir / "TEST.GEO");
    write_file(dir / "TEST.DAT", dat_bytes(1, 2, "two pixels", {9, 8}));
    ASSERT_EQ(run_convert({"export", "TEST.DAT", "out.png"}, dir.path()).status, 0);
    // The full listing is compared, so a leftover auxiliary or temporary file fails the test.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"TEST.DAT", "out.png"}));
    ReadRaster raster;
    ASSERT_TRUE(read_raster(dir / "out.png", raster));
    EXPECT_EQ(raster.planes[0], (std::vector<uint8_t>{9, 8}));
    EXPECT_FALSE(raster.geotransform.has_value());
}

// The workbench saves no sidecar. Beside images that have one, an export without
// --like says that it has no place; among plain images it says nothing.
TEST(Export, AnImageWithoutPlaceIsNamedOnlyBesideGeoreferencedImages) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    write_file(dir / "SAVED.DAT", dat_bytes(2, 3, "saved", {1, 2, 3, 4, 5, 6}));
    // This must run before BAND.GEO is written, since the note depends on sidecars lying in the
    // same directory.
    RunOutcome run = run_convert({"export", "SAVED.DAT", "plain.tif"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");

    write_file(dir / "BAND.DAT", dat_bytes(2, 3, "band", {1, 2, 3, 4, 5, 6}));
    write_file(dir / "BAND.GEO", std::vector<uint8_t>(SIDECAR, SIDECAR + std::char_traits<char>::length(SIDECAR)));
    // The note is no error: the status stays 0 and the raster is written, only without a
    // geotransform.
    run = run_convert({"export", "SAVED.DAT", "saved.tif"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output,
              "sparn-convert: note: SAVED.DAT: has no sidecar (SAVED.GEO), so saved.tif has no place; --like "
              "IMAGE.DAT takes the place of an image that has one\n");
    ReadRaster raster;
    ASSERT_TRUE(read_raster(dir / "saved.tif", raster));
    EXPECT_FALSE(raster.geotransform.has_value());

    run = run_convert({"export", "SAVED.DAT", "placed.tif", "--like", "BAND.DAT"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

struct ErrorCase {
    const char* name;
    std::vector<std::string> args;
    // The complete output, final newline included, not just a part of it.
    const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class ExportErrors : public testing::TestWithParam<ErrorCase> {};

// The files named here are made in the test body below, and NONE.* and nowhere are left out there
// on purpose. A new case that needs another file must have it written there, before the directory
// is listed.
const ErrorCase ERROR_CASES[] = {
    {"MissingImage",
     {"export", "NONE.DAT", "out.tif"},
     "sparn-convert: NONE.DAT: cannot open it (no such file or directory)\n"},
    {"NoSignature",
     {"export", "WRONG.DAT", "out.tif"},
     "sparn-convert: WRONG.DAT: is not an image file of the workbench (no 0x19 0xF2 0x18 0xFB signature)\n"},
    {"HeaderOnly",
     {"export", "STUB.DAT", "out.tif"},
     "sparn-convert: STUB.DAT: is not an image file of the workbench (shorter than its 512-byte header)\n"},
    {"ShorterThanItsHeaderSays",
     {"export", "SHORT.DAT", "out.tif"},
     "sparn-convert: SHORT.DAT: is shorter than its header says (4 lines of 3 bytes)\n"},
    {"LutOfTheWrongSize",
     {"export", "GOOD.DAT", "out.tif", "--lut", "BAD.STR"},
     "sparn-convert: BAD.STR: 255 bytes, but a LUT file holds 256\n"},
    {"PaletteOfTheWrongSize",
     {"export", "GOOD.DAT", "out.tif", "--palette", "BAD.PAL"},
     "sparn-convert: BAD.PAL: 21 bytes, but a palette file holds 20 (16 colours) or 1,024 (256 colours)\n"},
    {"MissingLut",
     {"export", "GOOD.DAT", "out.tif", "--lut", "NONE.STR"},
     "sparn-convert: NONE.STR: cannot open it (no such file or directory)\n"},
    {"UnknownExtension",
     {"export", "GOOD.DAT", "out.qqq"},
     "sparn-convert: out.qqq: GDAL writes no raster format with the extension .qqq; try .tif or .png\n"},
    {"NoExtension",
     {"export", "GOOD.DAT", "out"},
     "sparn-convert: out: GDAL writes no raster format with the extension (none); try .tif or .png\n"},
    {"OutputDirectoryMissing",
     {"export", "GOOD.DAT", "nowhere/out.tif"},
     "sparn-convert: nowhere/out.tif: cannot write a new file there (no such file or directory)\n"},
    {"OutputIsADirectory",
     {"export", "GOOD.DAT", "taken.tif"},
     "sparn-convert: taken.tif: is a directory; give a file name such as taken.tif/scene.tif\n"},
    {"BrokenSidecar",
     {"export", "GEO.DAT", "out.tif"},
     "sparn-convert: GEO.GEO: line 2: geotransform needs six numbers\n"},
    {"SidecarIsAFifo",
     {"export", "FIFO.DAT", "out.tif"},
     "sparn-convert: FIFO.GEO: is a FIFO, not a file sparn can replace; move it away\n"},
    {"OntoTheImageItself",
     {"export", "GOOD.DAT", "./GOOD.DAT"},
     "sparn-convert: ./GOOD.DAT: is the image file itself; give another name for the export\n"},
    {"ImageIsADirectory",
     {"export", "taken.tif", "out.tif"},
     "sparn-convert: taken.tif: is a directory, not an image file\n"},
    {"NameWithoutExtensionNotFound",
     {"export", "NONE", "out.tif"},
     "sparn-convert: NONE: no such file; an image file is NAME.DAT (add the .DAT)\n"},
    {"VirtualRaster",
     {"export", "GOOD.DAT", "out.vrt"},
     "sparn-convert: out.vrt: a .vrt only describes rasters in other files; export to .tif and describe that "
     "(gdalbuildvrt)\n"},
};

// Every case gets the full set of files, so a message must come from the file its arguments name
// and not from a damaged one beside it.
TEST_P(ExportErrors, SaysWhichFileAndWhyAndLeavesNothingBehind) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    write_file(dir / "GOOD.DAT", dat_bytes(2, 2, "good", {1, 2, 3, 4}));
    write_file(dir / "GEO.DAT", dat_bytes(2, 2, "good", {1, 2, 3, 4}));
    const std::string broken = "# The georeferencing of GEO.DAT.\ngeotransform 1 2 3\n";
    write_file(dir / "GEO.GEO", std::vector<uint8_t>(broken.begin(), broken.end()));
    // At 600 bytes it is longer than a header, so it is refused for its signature, of which only
    // the first byte fits, and not for its length.
    write_file(dir / "WRONG.DAT", std::vector<uint8_t>(600, 0x19));
    // The signature is right but the file ends after 9 bytes, so the length of the header is what
    // fails.
    write_file(dir / "STUB.DAT", std::vector<uint8_t>{0x19, 0xF2, 0x18, 0xFB, 1, 0, 1, 0, 0});
    auto short_file = dat_bytes(4, 3, "short", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Eleven of the twelve pixel bytes remain: one byte too few is enough for a refusal.
    short_file.pop_back();
    write_file(dir / "SHORT.DAT", short_file);
    write_file(dir / "BAD.STR", std::vector<uint8_t>(255, 1));
    write_file(dir / "BAD.PAL", std::vector<uint8_t>(21, 1));
    // Serves two cases, as an output that cannot be replaced and as an input that is no image
    // file.
    fs::create_directory(dir / "taken.tif");
    write_file(dir / "FIFO.DAT", dat_bytes(2, 2, "good", {1, 2, 3, 4}));
    // Opening a FIFO to read normally blocks until something writes to it, so the converter has to
    // look at the file's type first; otherwise this case would hang instead of failing.
    ASSERT_EQ(::mkfifo((dir / "FIFO.GEO").c_str(), 0600), 0);
    // Taken after the last input is made and before the run, so any name that appears or vanishes
    // is the converter's doing. Only names are compared, not contents.
    const auto before = dir.names();

    const RunOutcome run = run_convert(GetParam().args, dir.path());
    // Status 1 is for files that cannot be used or written; a wrong command line gives 2 in the
    // tests of --like.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, GetParam().message);
    EXPECT_EQ(dir.names(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportErrors, testing::ValuesIn(ERROR_CASES), case_name<ErrorCase>);

}  // namespace
}  // namespace hosttools_test
