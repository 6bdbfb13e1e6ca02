// What the tools say of the values behind an image file's bytes: a filter
// whose output is no longer in its input's units says so in the header text
// (which the export carries into the metadata), and sparn-calc notes when the
// bytes of two image files do not combine as their values would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert_support.h"

namespace hosttools_test {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int WIDTH = 12;
constexpr int HEIGHT = 9;

void write_text(const fs::path& path, const std::string& text) {
    write_file(path, Bytes(text.begin(), text.end()));
}

Bytes ramp(int step) {
    Bytes values(static_cast<size_t>(WIDTH * HEIGHT));
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint8_t>(1 + (i * step) % 250);
    return values;
}

std::string header_text_of(const fs::path& path) {
    DatFile dat;
    EXPECT_TRUE(read_dat(path, dat)) << path;
    std::string text(dat.header_text.begin(), dat.header_text.end());
    return text.substr(0, text.find('\x1a'));
}

const char* const DROPPED = "Not in the units of DEM.DAT: its scale and offset do not apply.";

struct UnitsCase {
    const char* name;
    std::vector<std::string> filter;  // the filter and its options
    const char* sidecar;              // DEM.GEO's lines
    bool dropped;                     // the header text says the units do not apply
};

std::string case_name(const testing::TestParamInfo<UnitsCase>& info) {
    return info.param.name;
}

// A DEM scaled onto bytes: 7.874 m a step from 0 m at byte 1.
constexpr const char* SCALED = "scale 7.874015748\noffset -7.874015748\n";
constexpr const char* SCALED_WITH_NO_DATA = "nodata 0\nscale 7.874015748\noffset -7.874015748\n";

const UnitsCase UNITS_CASES[] = {
    {"TextureOfAScaledImage", {"texture"}, SCALED, true},
    {"GradientOfAScaledImage", {"gradient"}, SCALED, true},
    {"EdgeKernelOfAScaledImage", {"3x3", "--kernel", "-1 -1 -1 -1 8 -1 -1 -1 -1"}, SCALED, true},
    {"TextureOfAScaledImageWithNoData", {"texture"}, SCALED_WITH_NO_DATA, true},
    {"GradientOfAScaledImageWithNoData", {"gradient"}, SCALED_WITH_NO_DATA, true},
    // These still mean heights: their units come along in the sidecar instead.
    {"MedianOfAScaledImage", {"median"}, SCALED, false},
    {"SmoothOfAScaledImageWithNoData", {"smooth"}, SCALED_WITH_NO_DATA, false},
    {"MeanKernelOfAScaledImage", {"3x3", "--kernel", "1 2 1 2 4 2 1 2 1"}, SCALED, false},
    // Nothing to lose without units.
    {"TextureOfAnImageWithoutUnits", {"texture"}, "nodata 0\n", false},
};

class FilterUnits : public testing::TestWithParam<UnitsCase> {};

TEST_P(FilterUnits, TheHeaderTextSaysWhenTheUnitsNoLongerApply) {
    const UnitsCase& c = GetParam();
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    write_file(dir / "DEM.DAT", dat_bytes(HEIGHT, WIDTH, "Heights scaled linearly from 0 to 2000 m.", ramp(7)));
    write_text(dir / "DEM.GEO", c.sidecar);
    std::vector<std::string> args = c.filter;
    args.insert(args.begin() + 1, {"DEM.DAT", "OUT.DAT"});
    const RunOutcome run = run_program(SPARN_FILTER, args, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = header_text_of(dir / "OUT.DAT");
    EXPECT_EQ(text.find(DROPPED) != std::string::npos, c.dropped) << text;
    // The input's own text still follows, naming the scaling it had.
    EXPECT_NE(text.find("Heights scaled linearly from 0 to 2000 m."), std::string::npos) << text;
    // Units the output still has come along in its sidecar, and only they.
    const bool had_units = std::string(c.sidecar).find("scale") != std::string::npos;
    const std::string sidecar = read_file(dir / "OUT.GEO");
    EXPECT_EQ(sidecar.find("\nscale ") != std::string::npos, had_units && !c.dropped) << sidecar;
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterUnits, testing::ValuesIn(UNITS_CASES), case_name);

TEST(FilterUnits, TheExportCarriesTheSentenceIntoTheMetadata) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    write_file(dir / "DEM.DAT", dat_bytes(HEIGHT, WIDTH, "Heights.", ramp(7)));
    write_text(dir / "DEM.GEO", SCALED_WITH_NO_DATA);
    const RunOutcome filtered = run_program(SPARN_FILTER, {"texture", "DEM.DAT", "TEX.DAT"}, dir.path());
    ASSERT_EQ(filtered.status, 0) << filtered.output;
    const RunOutcome exported = run_convert({"export", "TEX.DAT", "tex.tif"}, dir.path());
    ASSERT_EQ(exported.status, 0) << exported.output;
    const RunOutcome info = run_program("/usr/bin/gdalinfo", {"tex.tif"}, dir.path());
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_NE(info.output.find(DROPPED), std::string::npos) << info.output;
    EXPECT_EQ(info.output.find("Scale:"), std::string::npos) << info.output;
}

struct CalcNoteCase {
    const char* name;
    const char* operation;
    const char* nir_sidecar;  // empty: no sidecar
    const char* red_sidecar;
    const char* note;  // a piece of the one note expected, empty for none
};

std::string calc_case_name(const testing::TestParamInfo<CalcNoteCase>& info) {
    return info.param.name;
}

// Two 16-bit bands each stretched between its own 2 % and 98 % points.
constexpr const char* NIR_PERCENT = "nodata 0\nscale 0.0011610629921\noffset 0.201658937007\n";
constexpr const char* RED_PERCENT = "nodata 0\nscale 0.0011682086614\noffset -0.029485708661\n";
// Reflectances of scale 0.0000275 and offset -0.2 imported with --scale 0 30000.
constexpr const char* REFLECTANCE = "nodata 0\nscale 0.0032480314961\noffset -0.203248031496\n";
// Values imported with --scale 0 10000 onto 1-255: 0 at byte 1.
constexpr const char* FROM_ZERO = "nodata 0\nscale 39.370078740157\noffset -39.370078740157\n";
constexpr const char* DIFFERENT = "hold their values on different scalings";
constexpr const char* NOT_PROPORTIONAL = "are not proportional to their values (value = -0.203248 + 0.00324803 x byte)";

const CalcNoteCase CALC_NOTE_CASES[] = {
    {"NdviOfBandsStretchedEachByItsOwnPoints", "ndvi", NIR_PERCENT, RED_PERCENT, DIFFERENT},
    {"RatioOfBandsStretchedEachByItsOwnPoints", "ratio", NIR_PERCENT, RED_PERCENT, DIFFERENT},
    {"ArithOfBandsStretchedEachByItsOwnPoints", "arith", NIR_PERCENT, RED_PERCENT, DIFFERENT},
    // An image without units says nothing of what its bytes stand for.
    {"NdviOfAScaledBandAndOneWithout", "ndvi", FROM_ZERO, "", ""},
    {"NdviOfReflectancesWithTheirOffset", "ndvi", REFLECTANCE, REFLECTANCE, NOT_PROPORTIONAL},
    {"RatioOfReflectancesWithTheirOffset", "ratio", REFLECTANCE, REFLECTANCE, NOT_PROPORTIONAL},
    // Sums of bytes are what arith is; one scaling for both is all it needs.
    {"ArithOfReflectancesWithTheirOffset", "arith", REFLECTANCE, REFLECTANCE, ""},
    {"NdviOfBandsScaledAlikeFromZero", "ndvi", FROM_ZERO, FROM_ZERO, ""},
    // The mask keeps SECOND's bytes where FIRST's lie in a range of bytes.
    {"MaskOfBandsStretchedEachByItsOwnPoints", "mask", NIR_PERCENT, RED_PERCENT, ""},
    {"NdviOfImagesWithoutUnits", "ndvi", "nodata 0\n", "", ""},
};

class CalcByteValues : public testing::TestWithParam<CalcNoteCase> {};

TEST_P(CalcByteValues, ANoteSaysWhenTheBytesDoNotCombineAsTheValues) {
    const CalcNoteCase& c = GetParam();
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const Bytes nir = ramp(11);
    const Bytes red = ramp(5);
    write_file(dir / "NIR.DAT", dat_bytes(HEIGHT, WIDTH, "near-infrared", nir));
    write_file(dir / "RED.DAT", dat_bytes(HEIGHT, WIDTH, "red", red));
    if (*c.nir_sidecar) write_text(dir / "NIR.GEO", c.nir_sidecar);
    if (*c.red_sidecar) write_text(dir / "RED.GEO", c.red_sidecar);
    std::vector<std::string> args{c.operation, "NIR.DAT", "RED.DAT", "OUT.DAT"};
    if (std::string(c.operation) == "ratio") args.insert(args.end(), {"--gain", "50", "--offset", "0"});
    if (std::string(c.operation) == "mask") args.insert(args.end(), {"--range", "20", "200"});
    const RunOutcome run = run_program(SPARN_CALC, args, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    if (*c.note) {
        EXPECT_NE(run.output.find(std::string("sparn-calc: note: ")), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.note), std::string::npos) << run.output;
        // One line, naming both files and the way out.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(run.output.find("NIR.DAT and RED.DAT"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("give sparn-calc the scenes themselves"), std::string::npos) << run.output;
    } else {
        EXPECT_EQ(run.output, "") << run.output;
    }
    // The bytes stay the workbench's either way: an NDVI of the bytes themselves.
    if (std::string(c.operation) == "ndvi") {
        DatFile out;
        ASSERT_TRUE(read_dat(dir / "OUT.DAT", out));
        for (size_t i = 0; i < nir.size(); ++i) {
            const int a = nir[i];
            const int b = red[i];
            const int v = static_cast<int>(256.0 * (a - b) / (a + b));
            ASSERT_EQ(out.values[i], v > 255 ? 255 : (v < 0 ? 0 : v)) << "pixel " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CalcByteValues, testing::ValuesIn(CALC_NOTE_CASES), calc_case_name);

}  // namespace
}  // namespace hosttools_test
