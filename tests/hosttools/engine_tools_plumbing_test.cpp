// The plumbing of sparn-filter and sparn-calc: both sides run the very same line
// code, so comparing their files checks nothing of the arithmetic (the line
// code's own tests do that). What it checks is everything around it: the
// options reaching the line code as the menus' choices do, the header read and
// written, the lines fed in order, the file replaced. The same choices on the
// same sample scenes must give the same image lines, byte for byte, with a
// header text that says what was done. The workbench is run headless with a
// key script; the command-line tools as the user runs them.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "convert_support.h"
#include "hosttools/commandline/progress_bar.h"

namespace hosttools_test {
namespace {

// Names the parameterized tests after the name field of whatever case type is used. GoogleTest
// needs these names to be unique within a suite and made of letters, digits and underscores.
template <class Case>
std::string case_name(const testing::TestParamInfo<Case>& param_info) {
    return param_info.param.name;
}

// The directory is where the tool runs, so the cases can give bare file names, and the messages
// and header texts quote them in that form.
RunOutcome run_filter(const std::vector<std::string>& args, const fs::path& directory) {
    return run_program(SPARN_FILTER, args, directory);
}

RunOutcome run_calc(const std::vector<std::string>& args, const fs::path& directory) {
    return run_program(SPARN_CALC, args, directory);
}

// The workbench ends with Esc in the main menu: status 0.
void run_workbench(const ScratchDirectory& dir, const std::string& keys) {
    write_file(dir / "keys.txt", std::vector<uint8_t>(keys.begin(), keys.end()));
    // keys.txt and end.txt are relative names in the scratch directory, where the workbench runs.
    // The screen dump in end.txt goes into the failure message, to show where a script got stuck.
    const RunOutcome run = run_program(
        SPARN_BINARY, {"--headless", "--keys", "keys.txt", "--dump", "end.txt", "--data", SPARN_BUILD_DATA_DIR},
        dir.path());
    // A fatal failure here leaves this helper but not the test that called it. The callers go on
    // to check the size of the workbench's file themselves.
    ASSERT_EQ(run.status, 0) << "the key script did not end the workbench: " << run.output << "\n"
                             << read_file(dir / "end.txt");
}

// The tests work on copies, so no run reads or replaces the sample scenes in their own folder.
void copy_samples(const ScratchDirectory& dir) {
    for (const char* name : {"LANDRED.DAT", "LANDNIR.DAT", "NOISY.DAT"})
        fs::copy_file(fs::path(SPARN_SAMPLES_DIR) / name, dir / name);
}

// Where the two files part, as "byte N (line L, pixel P of the lines after the header)".
std::string first_difference(const std::string& a, const std::string& b) {
    // Equal contents give "". Sizes are compared first, which also lets the loop index b by the
    // length of a. A difference reads like "byte 5: 16 and 17".
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            // The cast to uint8_t prints a byte such as 0xFF as 255; a signed char would print it
            // as -1.
            return "byte " + std::to_string(i) + ": " + std::to_string(static_cast<uint8_t>(a[i])) + " and " +
                   std::to_string(static_cast<uint8_t>(b[i]));
        }
    }
    return "";
}

std::string header_text_of(const fs::path& image) {
    DatFile dat;
    // An unreadable image gives a text that does not fit the header, so the comparison fails with
    // a visible reason.
    if (!read_dat(image, dat)) return "(unreadable)";
    // The text ends before the first 0x1A, or at the end of the field if there is none.
    std::string text(dat.header_text.begin(), std::find(dat.header_text.begin(), dat.header_text.end(), 0x1A));
    // Quoted as one line after the name: its own line ends become one.
    while (text.ends_with("\r\n")) text.resize(text.size() - 2);
    // One line end is put back whatever was there: "red" and "red" with two line ends both give
    // "red" with one.
    return text + "\r\n";
}

// The workbench's file and the tool's agree in the header's numbers and every
// line; the tool's header text says what was done (text, its start up to the
// first input's text, which may be cut).
void expect_same_image_and_text(const std::string& tool, const std::string& workbench, const std::string& text) {
    // Fatal, because the parts cut out below are taken at the same offsets from both files.
    ASSERT_EQ(tool.size(), workbench.size());
    EXPECT_EQ(first_difference(tool.substr(0, 9), workbench.substr(0, 9)), "") << "line count, length, filler";
    EXPECT_EQ(first_difference(tool.substr(512), workbench.substr(512)), "") << "the lines";
    // The text field fills the header from byte 9 to byte 511: 9 + 503 = 512. The two programs
    // write different texts there, so it is left out of the byte comparison and checked against
    // the expected text instead.
    const std::string field = tool.substr(9, 503);
    const std::string written = field.substr(0, field.find('\x1A'));
    // The field may cut the expected text short, so just as much of it is compared as was written.
    EXPECT_EQ(written, text.substr(0, written.size()));
    // An empty text would pass the comparison above. The text must therefore reach past the first
    // ": " of the expected one.
    EXPECT_GT(written.size(), text.find(": ") + 2) << written;
}

constexpr const char* TITLE = "<Space>\n";
constexpr const char* FILTERS_MENU = "<Down> <Down> <Down> <Down> <Right> <Enter>\n";
// A key script has to end with an Esc in the main menu, or run_workbench reports that the
// workbench did not end.
constexpr const char* LEAVE_FILTERS = "<Esc> <Esc>\n";

// One choice made twice: by keys in the workbench and by arguments to sparn-filter. The test
// relies on args[1] being the input and on the output being called cli.dat. The keys type no
// output name; workbench_output is the name the workbench gives by itself.
struct FilterCase {
    const char* name;
    const char* item_keys;  // in the Filters menu: the item, the input, the kernel
    const char* workbench_output;
    std::vector<std::string> args;
    const char* what;  // the first line of the header text
};

// The divisor is the sum of the coefficients: 1 to 9 give 45, and 1 2 1 2 4 2 1 2 1 give 16. The
// first row edits nothing and passes no --kernel, so it also checks that the editor and the tool
// start from the same kernel.
const FilterCase FILTER_CASES[] = {
    {"KernelOfTheEditor",
     "<Down> <Down> <Enter> landred <Enter> <Enter>",
     "3x3.dat",
     {"3x3", "LANDRED.DAT", "cli.dat"},
     "3x3 filter (kernel 1 2 3 4 5 6 7 8 9, divisor 45, offset 0) of LANDRED.DAT, by sparn-filter."},
    // Coefficients that sum to 0: divisor 1, offset 128.
    {"EdgeKernel",
     "<Down> <Down> <Enter> landred <Enter> -1 <Tab> -1 <Tab> -1 <Tab> -1 <Tab> 8 <Tab> -1 <Tab> -1 <Tab> -1 <Tab> -1 "
     "<Enter>",
     "3x3.dat",
     {"3x3", "LANDRED.DAT", "cli.dat", "--kernel", "-1 -1 -1 -1 8 -1 -1 -1 -1"},
     "3x3 filter (kernel -1 -1 -1 -1 8 -1 -1 -1 -1, divisor 1, offset 128) of LANDRED.DAT, by sparn-filter."},
    {"SmoothingKernel",
     "<Down> <Down> <Enter> noisy <Enter> 1 <Tab> 2 <Tab> 1 <Tab> 2 <Tab> 4 <Tab> 2 <Tab> 1 <Tab> 2 <Tab> 1 <Enter>",
     "3x3.dat",
     {"3x3", "NOISY.DAT", "cli.dat", "--kernel", "1 2 1 2 4 2 1 2 1"},
     "3x3 filter (kernel 1 2 1 2 4 2 1 2 1, divisor 16, offset 0) of NOISY.DAT, by sparn-filter."},
    {"MedianOfTheNoisyScene",
     "<Down> <Down> <Down> <Down> <Enter> noisy <Enter>",
     "median.dat",
     {"median", "NOISY.DAT", "cli.dat"},
     "3x3 median filter of NOISY.DAT, by sparn-filter."},
    {"TextureOfTheRedBand",
     "<Down> <Down> <Down> <Enter> landred <Enter>",
     "texture.dat",
     {"texture", "LANDRED.DAT", "cli.dat"},
     "3x3 texture (variance) of LANDRED.DAT, by sparn-filter."},
};

class FilterPlumbing : public testing::TestWithParam<FilterCase> {};

// Lets the workbench and the tool filter the same sample in one directory, under different output
// names, and compares the two files.
TEST_P(FilterPlumbing, WritesTheWorkbenchsFile) {
    const FilterCase& c = GetParam();
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    copy_samples(dir);
    run_workbench(dir, std::string(TITLE) + FILTERS_MENU + c.item_keys + "\n" + LEAVE_FILTERS);
    const std::string workbench = read_file(dir / c.workbench_output);
    // A header of 512 bytes and 256 lines of 512 bytes make 131584. Checked before the tool runs,
    // so a key script that went astray is not taken for a difference between the programs.
    ASSERT_EQ(workbench.size(), 512u + 256 * 512) << "the workbench wrote no " << c.workbench_output;

    const RunOutcome run = run_filter(c.args, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // The output is compared with "" because warnings and notes would show up here as well, not
    // just the bar.
    EXPECT_EQ(run.output, "") << "no progress bar when the output is not a terminal";
    // The expected text is the line that says what was done, then the input's name and its own
    // header text, read from the sample itself.
    expect_same_image_and_text(read_file(dir / "cli.dat"), workbench,
                               std::string(c.what) + "\r\n" + c.args[1] + ": " + header_text_of(dir / c.args[1]));
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterPlumbing, testing::ValuesIn(FILTER_CASES), case_name<FilterCase>);

// Title, the main menu's "Multi-image." and the operation's item; then the two names.
std::string multi_item(int item, const std::string& first, const std::string& second) {
    std::string keys = "<Space> <Up> <Up> <Up> <Enter>\n";
    // The first item is already selected, so item 1 takes no Down and item 6 takes five.
    for (int i = 1; i < item; ++i) keys += "<Down> ";
    return keys + "<Enter>\n" + first + " <Enter> " + second + " <Enter>\n";
}
// Back in the main menu: "Save image." as OUT, then Esc ends the program.
constexpr const char* SAVE_AND_END = "\n<Right> <Enter> out <Enter> <Esc>\n";

// The mask-range screen's limits moved to the values 60 and 215.
std::string mask_limits() {
    std::string keys;
    // One key moves a limit by one value: 60 steps up from 0 give 60, and the 40 steps down from
    // 255 below give 215.
    for (int i = 0; i < 60; ++i) keys += "<Right> ";
    // The keys that follow move the other limit; the second {caps} switches back before Enter.
    keys += "{caps} ";
    for (int i = 0; i < 40; ++i) keys += "<Left> ";
    return keys + "{caps} <Enter>";
}

// The gain and offset the starting box (291, 131)-(370, 200) of the ratio
// scattergram gives: lines through the origin (190, 287) of slopes 156/101 and
// 87/180, written with the digits that give back the same floats.
std::vector<std::string> starting_box_scaling() {
    // The corner (291, 131) lies 101 right of the origin and 156 above it, and (370, 200) lies 180
    // right and 87 above. The slopes are about 1.5446 and 0.4833.
    const auto s1 = static_cast<float>(156.0 / 101.0);
    const auto s2 = static_cast<float>(87.0 / 180.0);
    // The gain stretches the range between the slopes to 0-255: 255 / 1.0612 is about 240.29, and
    // the offset about -116.14. A ratio of 0.4833 then gives 0 and one of 1.5446 gives 255. The
    // slopes are rounded to float before the subtraction, and the offset is a float product;
    // another order of rounding could change the last digits and with them some pixels.
    const auto gain = static_cast<float>(255.0 / static_cast<double>(s1 - s2));
    const float offset = -(gain * s2);
    std::array<char, 32> g{};
    std::array<char, 32> o{};
    // Nine significant digits are enough to tell any two floats apart, so the tool reads back the
    // very value computed here.
    std::snprintf(g.data(), g.size(), "%.9g", static_cast<double>(gain));
    std::snprintf(o.data(), o.size(), "%.9g", static_cast<double>(offset));
    // The strings copy the text out of the local buffers. The order counts: calc_cases picks the
    // two numbers out by their places.
    return {"--gain", g.data(), "--offset", o.data()};
}

// The counterpart of FilterCase for sparn-calc. Here args[1] and args[2] are the inputs, and both
// are quoted in the expected header text.
struct CalcCase {
    const char* name;
    std::string workbench_keys;
    std::vector<std::string> args;
    std::string what;  // the first line of the header text
};

// A function and not a constant table, because the ratio case needs arguments computed at run
// time.
std::vector<CalcCase> calc_cases() {
    std::vector<std::string> ratio{"ratio", "LANDNIR.DAT", "LANDRED.DAT", "cli.dat"};
    // Four arguments stand before these, so ratio[5] is the gain and ratio[7] the offset. The
    // ratio row quotes them in its text, with the same digits that are passed to the tool.
    for (const std::string& arg : starting_box_scaling()) ratio.push_back(arg);
    // The arithmetic row "Unchanged" accepts the form as it opens and passes no --coefficients, so
    // the starting values 1, 2 and 3 must agree in both programs. The other arithmetic rows cover
    // a negative and a fractional coefficient.
    return {
        {"NdviOfTheLandscape",
         multi_item(6, "LANDNIR", "LANDRED"),
         {"ndvi", "LANDNIR.DAT", "LANDRED.DAT", "cli.dat"},
         "NDVI of LANDNIR.DAT (near-infrared) and LANDRED.DAT (red): 256 (A - B) / (A + B), negative as 0, both 0 as "
         "255"},
        {"MaskOfTheRedBandByTheNearInfrared",
         multi_item(1, "LANDNIR", "LANDRED") + mask_limits(),
         {"mask", "LANDNIR.DAT", "LANDRED.DAT", "cli.dat", "--range", "60", "215"},
         "LANDRED.DAT where LANDNIR.DAT lies in 60-215, 0 elsewhere"},
        {"RatioWithTheStartingBox", multi_item(2, "LANDNIR", "LANDRED") + "<Space> <Enter>", ratio,
         "Ratio LANDNIR.DAT / LANDRED.DAT x " + ratio[5] + " + " + ratio[7]},
        {"ArithmeticOfTheFormUnchanged",
         multi_item(4, "LANDRED", "LANDNIR") + "<Enter>",
         {"arith", "LANDRED.DAT", "LANDNIR.DAT", "cli.dat"},
         "1 x LANDRED.DAT + 2 x LANDNIR.DAT + 3"},
        {"ArithmeticDifferenceAroundGrey",
         multi_item(4, "LANDNIR", "NOISY") + "1 <Tab> -1 <Tab> 128 <Enter>",
         {"arith", "LANDNIR.DAT", "NOISY.DAT", "cli.dat", "--coefficients", "1", "-1", "128"},
         "1 x LANDNIR.DAT + -1 x NOISY.DAT + 128"},
        {"ArithmeticAverage",
         multi_item(4, "LANDRED", "LANDNIR") + "0.5 <Tab> 0.5 <Tab> 0 <Enter>",
         {"arith", "LANDRED.DAT", "LANDNIR.DAT", "cli.dat", "--coefficients", "0.5", "0.5", "0"},
         "0.5 x LANDRED.DAT + 0.5 x LANDNIR.DAT + 0"},
    };
}

class CalcPlumbing : public testing::TestWithParam<CalcCase> {};

// An operation changes the image shown in the workbench, which must be saved before there is a
// file to compare. That is why SAVE_AND_END follows the keys of each case.
TEST_P(CalcPlumbing, WritesTheImageTheWorkbenchSaves) {
    const CalcCase& c = GetParam();
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    copy_samples(dir);
    run_workbench(dir, c.workbench_keys + SAVE_AND_END);
    // The script types "out"; the workbench adds .DAT in capitals, and the name is looked up in
    // that spelling.
    const std::string workbench = read_file(dir / "out.DAT");
    ASSERT_EQ(workbench.size(), 512u + 256 * 512) << "the workbench saved no out.DAT";
    // The result changed the image: a run that fell through would save the first image as it was.
    ASSERT_NE(workbench, read_file(dir / c.args[1]));

    const RunOutcome run = run_calc(c.args, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "") << "no progress bar when the output is not a terminal";
    // The expected text quotes both inputs in the order of the arguments, which is also the order
    // of A and B in the formulas.
    expect_same_image_and_text(read_file(dir / "cli.dat"), workbench,
                               c.what + ", by sparn-calc.\r\n" + c.args[1] + ": " + header_text_of(dir / c.args[1]) +
                                   c.args[2] + ": " + header_text_of(dir / c.args[2]));
}

INSTANTIATE_TEST_SUITE_P(Cases, CalcPlumbing, testing::ValuesIn(calc_cases()), case_name<CalcCase>);

// One run that must fail, with its exit status and what it prints. A message that ends in "..." is
// compared up to there; any other must match to the last byte.
struct ErrorCase {
    const char* name;
    const char* program;  // "filter" or "calc"
    std::vector<std::string> args;
    int status;
    std::string message;
};

// Status 2 goes with a command line that is wrong in itself, and the usage follows the message.
// Status 1 goes with trouble over a file. The range 0 256 is status 1, since 255 is the limit only
// once the input turns out to be an image file of the workbench; 0 x is no pair of numbers for any
// input and is status 2.
const ErrorCase ERROR_CASES[] = {
    {"FilterInputMissing",
     "filter",
     {"median", "none.dat", "out.dat"},
     1,
     "sparn-filter: none.dat: cannot open it (no such file or directory)\n"},
    {"FilterInputNotAnImage",
     "filter",
     {"median", "notes.txt", "out.tif"},
     1,
     "sparn-filter: notes.txt: GDAL cannot read it as a raster (..."},
    // Neither an image file of the workbench nor a raster: GDAL says it is none.
    {"FilterGivenTextNamedLikeARaster",
     "filter",
     {"median", "text.tif", "out.tif"},
     1,
     "sparn-filter: text.tif: GDAL cannot read it as a raster (..."},
    {"FilterGivenADirectoryNamedLikeARaster",
     "filter",
     {"median", "dir.tif", "out.tif"},
     1,
     "sparn-filter: dir.tif: GDAL cannot read it as a raster (..."},
    {"CalcGivenTextNamedLikeARaster",
     "calc",
     {"ndvi", "text.tif", "scene.tif", "out.tif"},
     1,
     "sparn-calc: text.tif: GDAL cannot read it as a raster (..."},
    {"FilterInputWithoutSignature",
     "filter",
     {"texture", "unsigned.dat", "out.dat"},
     1,
     "sparn-filter: unsigned.dat: is not an image file of the workbench (no 0x19 0xF2 0x18 0xFB signature)\n"},
    {"FilterGivenAGeoTiff",
     "filter",
     {"median", "tiff.dat", "out.dat"},
     1,
     "sparn-filter: tiff.dat: is a TIFF or GeoTIFF, not an image file of the workbench; bring it in first with "
     "sparn-convert import FILE NAME\n"},
    {"CalcGivenAGeoTiff",
     "calc",
     {"ndvi", "small.dat", "scene.tif", "out.dat"},
     1,
     "sparn-calc: scene.tif: is a TIFF or GeoTIFF, not an image file of the workbench; bring it in first with "
     "sparn-convert import FILE NAME\n"},
    {"FilterSidecarPlaceIsADirectory",
     "filter",
     {"median", "small.dat", "held.dat"},
     1,
     "sparn-filter: held.geo: is a directory, not a file sparn can replace; move it away\n"},
    {"FilterInputCutShort",
     "filter",
     {"3x3", "short.dat", "out.dat"},
     1,
     "sparn-filter: short.dat: is shorter than its header says (6 lines of 5 bytes)\n"},
    {"FilterInputOfNoLines",
     "filter",
     {"median", "empty.dat", "out.dat"},
     1,
     "sparn-filter: empty.dat: has a header of 0 lines of 5 bytes, which holds no image\n"},
    {"FilterOutputDirectoryMissing",
     "filter",
     {"median", "small.dat", "nowhere/out.dat"},
     1,
     "sparn-filter: nowhere/out.dat: cannot write a new file there (no such file or directory)\n"},
    {"FilterOutputIsADirectory",
     "filter",
     {"median", "small.dat", "taken.dat"},
     1,
     "sparn-filter: taken.dat: cannot replace it (is a directory)\n"},
    {"FilterUnknown",
     "filter",
     {"blur", "small.dat", "out.dat"},
     2,
     "sparn-filter: no filter blur (3x3, median, texture, smooth or gradient)\nusage: ..."},
    {"FilterKernelForTheMedian",
     "filter",
     {"median", "small.dat", "out.dat", "--kernel", "1 1 1 1 1 1 1 1 1"},
     2,
     "sparn-filter: --kernel belongs to the 3x3 filter\nusage: ..."},
    {"FilterKernelOfEightNumbers",
     "filter",
     {"3x3", "small.dat", "out.dat", "--kernel", "1 1 1 1 1 1 1 1"},
     2,
     "sparn-filter: --kernel takes nine whole numbers in one argument, not \"1 1 1 1 1 1 1 1\"\nusage: ..."},
    {"FilterKernelOutOfRange",
     "filter",
     {"3x3", "small.dat", "out.dat", "--kernel", "1 1 1 1 40000 1 1 1 1"},
     2,
     "sparn-filter: --kernel takes whole numbers from -32768 to 32767, not 40000\nusage: ..."},
    {"FilterWithoutOutput",
     "filter",
     {"median", "small.dat"},
     2,
     "sparn-filter: the filter takes an input and an output file\nusage: ..."},
    {"CalcSecondOfAnotherSize",
     "calc",
     {"ndvi", "small.dat", "other.dat", "out.dat"},
     1,
     "sparn-calc: other.dat: is 6 x 5 pixels, but small.dat is 5 x 6\n"},
    {"CalcSecondMissing",
     "calc",
     {"arith", "small.dat", "none.dat", "out.dat"},
     1,
     "sparn-calc: none.dat: cannot open it (no such file or directory)\n"},
    {"CalcFirstCutShort",
     "calc",
     {"mask", "short.dat", "small.dat", "out.dat", "--range", "0", "9"},
     1,
     "sparn-calc: short.dat: is shorter than its header says (6 lines of 5 bytes)\n"},
    {"CalcOutputIsADirectory",
     "calc",
     {"ndvi", "small.dat", "small.dat", "taken.dat"},
     1,
     "sparn-calc: taken.dat: cannot replace it (is a directory)\n"},
    {"CalcMaskWithoutRange",
     "calc",
     {"mask", "small.dat", "small.dat", "out.dat"},
     2,
     "sparn-calc: mask needs --range LOW HIGH\nusage: ..."},
    {"CalcRangeBeyondAPixelValue",
     "calc",
     {"mask", "small.dat", "small.dat", "out.dat", "--range", "0", "256"},
     1,
     "sparn-calc: small.dat: is an image file of the workbench; --range takes two pixel values from 0 to 255 for "
     "it, not 0 256\n"},
    {"CalcRangeNotANumber",
     "calc",
     {"mask", "small.dat", "small.dat", "out.dat", "--range", "0", "x"},
     2,
     "sparn-calc: --range takes two numbers, not 0 x\nusage: ..."},
    {"CalcRatioWithoutOffset",
     "calc",
     {"ratio", "small.dat", "small.dat", "out.dat", "--gain", "2"},
     2,
     "sparn-calc: ratio needs --gain G and --offset C\nusage: ..."},
    {"CalcOptionOfAnotherOperation",
     "calc",
     {"ndvi", "small.dat", "small.dat", "out.dat", "--coefficients", "1", "2", "3"},
     2,
     "sparn-calc: --coefficients does not belong to ndvi\nusage: ..."},
    {"CalcCoefficientNotANumber",
     "calc",
     {"arith", "small.dat", "small.dat", "out.dat", "--coefficients", "1", "x", "3"},
     2,
     "sparn-calc: --coefficients takes three numbers, not 1 x 3\nusage: ..."},
    {"CalcUnknown",
     "calc",
     {"sum", "a", "b", "c"},
     2,
     "sparn-calc: no operation sum (mask, ndvi, ratio or arith)\nusage: ..."},
};

class EngineToolErrors : public testing::TestWithParam<ErrorCase> {};

// Sets out the same files for each case, so that a case is nothing but a command line and its
// message.
TEST_P(EngineToolErrors, SayWhichFileAndWhyAndLeaveNothingBehind) {
    const ErrorCase& c = GetParam();
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    // Thirty bytes fill 6 lines of 5 as well as 5 lines of 6. small.dat and other.dat thus hold
    // the same number of pixels, and only a comparison of lines and lengths can tell them apart.
    const std::vector<uint8_t> values(30, 7);
    write_file(dir / "small.dat", dat_bytes(6, 5, "small", values));
    write_file(dir / "other.dat", dat_bytes(5, 6, "other", values));
    write_file(dir / "empty.dat", dat_bytes(0, 5, "empty", {}));
    std::vector<uint8_t> cut = dat_bytes(6, 5, "cut short", values);
    // Leaves 23 of the 30 pixel bytes, while the header still promises 6 lines of 5.
    cut.resize(cut.size() - 7);
    write_file(dir / "short.dat", cut);
    std::vector<uint8_t> unsigned_file = dat_bytes(6, 5, "no signature", values);
    // Breaks the first byte of the signature, 0x19; the rest of the file stays as it should be.
    unsigned_file[0] = 0;
    write_file(dir / "unsigned.dat", unsigned_file);
    write_file(dir / "notes.txt", {'n', 'o', 't', 'e', 's', '\n'});
    write_file(dir / "text.tif", {'n', 'o', 't', 'e', 's', '\n'});
    // Three directories stand where a file is expected: dir.tif as an input, taken.dat as an
    // output and held.geo as the sidecar of the output held.dat.
    fs::create_directory(dir / "dir.tif");
    fs::create_directory(dir / "taken.dat");
    fs::create_directory(dir / "held.geo");
    RasterPlan tiff = raster(6, 5, "Byte");
    tiff.values.assign(30, 7);
    ASSERT_TRUE(make_raster(dir / "scene.tif", tiff));
    // A .dat name keeps the course of the workbench's image files, whatever the file holds.
    fs::copy_file(dir / "scene.tif", dir / "tiff.dat");
    // Taken after the last file is set out, so any name that appears later was left by the tool.
    const auto before = dir.names();

    const RunOutcome run =
        std::string(c.program) == "filter" ? run_filter(c.args, dir.path()) : run_calc(c.args, dir.path());
    EXPECT_EQ(run.status, c.status);
    if (c.message.ends_with("...")) {
        // Cuts off the three dots and compares the rest as a prefix, for output whose end is the
        // usage or GDAL's own words.
        EXPECT_TRUE(run.output.starts_with(c.message.substr(0, c.message.size() - 3))) << run.output;
    } else {
        EXPECT_EQ(run.output, c.message);
    }
    EXPECT_EQ(dir.names(), before) << "no output and no temporary file";
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineToolErrors, testing::ValuesIn(ERROR_CASES), case_name<ErrorCase>);

TEST(EngineTools, AFailedRunKeepsTheOldOutput) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    std::vector<uint8_t> cut = dat_bytes(6, 5, "cut short", std::vector<uint8_t>(30, 7));
    // A single missing byte must be enough to fail the run, even though nearly the whole image can
    // be read.
    cut.resize(cut.size() - 1);
    write_file(dir / "short.dat", cut);
    write_file(dir / "out.dat", {'o', 'l', 'd'});
    EXPECT_EQ(run_filter({"median", "short.dat", "out.dat"}, dir.path()).status, 1);
    EXPECT_EQ(run_calc({"ndvi", "short.dat", "short.dat", "out.dat"}, dir.path()).status, 1);
    // A tool that opened out.dat for writing before it knew its input was whole would have emptied
    // it.
    EXPECT_EQ(read_file(dir / "out.dat"), "old");
    // The list of names shows that no half-written temporary file stays beside the old output.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"out.dat", "short.dat"}));
}

TEST(EngineTools, AFilterMayReplaceItsOwnInput) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    // A 3 x 3 image: only the centre pixel is filtered.
    write_file(dir / "scene.dat", dat_bytes(3, 3, "scene", {9, 1, 8, 2, 255, 3, 7, 4, 6}));
    // Input and output are the same name, so the input must be read in full before the result
    // takes its place.
    ASSERT_EQ(run_filter({"median", "scene.dat", "scene.dat"}, dir.path()).status, 0);
    DatFile result;
    ASSERT_TRUE(read_dat(dir / "scene.dat", result));
    // The nine values in order are 1 2 3 4 6 7 8 9 255, and the fifth, 6, replaces the 255 in the
    // centre. The eight border pixels have no full 3 x 3 neighbourhood and stay as they were.
    EXPECT_EQ(result.values, (std::vector<uint8_t>{9, 1, 8, 2, 6, 3, 7, 4, 6}));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"scene.dat"});
}

TEST(EngineTools, CalcSaysWhatItDidToWhichImagesAndWritesNoFiller) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    // Lines of 4 bytes whose last is filler: the pixels are the first 3.
    std::vector<uint8_t> first = dat_bytes(2, 4, "near infrared", {200, 100, 0, 99, 10, 50, 0, 99});
    // Byte 8 of the header is the filler count. Lines of 4 bytes with 1 filler have 3 pixels, the
    // same as the lines of red.dat, so the two images fit although their line lengths differ.
    first[8] = 1;
    write_file(dir / "nir.dat", first);
    write_file(dir / "red.dat", dat_bytes(2, 3, "red", {100, 200, 0, 0, 50, 10}));
    const RunOutcome run = run_calc({"ndvi", "nir.dat", "red.dat", "ndvi.dat"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    DatFile result;
    ASSERT_TRUE(read_dat(dir / "ndvi.dat", result));
    EXPECT_EQ(result.lines, 2);
    // The result's lines are as long as their pixels. Had the filler been taken for a pixel, there
    // would be 4 to a line.
    EXPECT_EQ(result.line_length, 3);
    EXPECT_EQ(result.filler, 0);
    // Each input's text is quoted after its name on a line of its own, although neither text was
    // given a line end.
    EXPECT_EQ(result.header_text,
              header_field("NDVI of nir.dat (near-infrared) and red.dat (red): 256 (A - B) / (A + B), negative as 0, "
                           "both 0 as 255, by sparn-calc.\r\nnir.dat: near infrared\r\nred.dat: red\r\n"));
    // 256 (n - r) / (n + r): 85; negative, 0; both 0 gives 255; 10 over 0 gives 256, clipped; equal, 0; 0 over 10, 0.
    EXPECT_EQ(result.values, (std::vector<uint8_t>{85, 0, 255, 255, 0, 0}));
}

// A small sidecar with a place, a no-data value and a scale but no offset. Two calls with the same
// argument give the same place; the tests vary just the geotransform.
std::string sidecar_text(const std::string& geotransform) {
    return "# written by the test\ngeotransform " + geotransform + "\nsrs LOCAL_CS[\"here\"]\nnodata 0\nscale 2\n";
}

TEST(EngineTools, OutputsKeepTheFirstInputsPlaceAndSayWhenTheSecondLiesElsewhere) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const std::vector<uint8_t> values(6, 9);
    write_file(dir / "a.dat", dat_bytes(2, 3, "a", values));
    write_file(dir / "b.dat", dat_bytes(2, 3, "b", values));
    const std::string a_place = sidecar_text("100 10 0 200 0 -10");
    write_file(dir / "a.geo", std::vector<uint8_t>(a_place.begin(), a_place.end()));
    // The place goes with the result; the input's no-data goes into the result's
    // mask, and its no-data byte and units only where a median keeps them.
    const std::string kept = "geotransform 100 10 0 200 0 -10\nsrs LOCAL_CS[\"here\"]\n";

    // a.dat has a sidecar and b.dat has none, which counts as lying elsewhere. That is worth a
    // note but no failure: the status stays 0 and the result is written.
    RunOutcome run = run_calc({"ndvi", "a.dat", "b.dat", "ndvi.dat"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output,
              "sparn-calc: note: b.dat lies elsewhere than a.dat (their georeferencing differs); ndvi.dat keeps that "
              "of a.dat\n");
    // No nodata or scale line follows here, because an NDVI is no longer in the units of its
    // input; the mask file carries the no-data pixels instead.
    EXPECT_EQ(read_file(dir / "ndvi.geo"),
              "# The georeferencing of ndvi.dat, kept by sparn-calc.\n" + kept + "mask ndvi.msk\n");

    // The same place twice: nothing to say.
    fs::copy_file(dir / "a.geo", dir / "b.geo");
    run = run_calc({"arith", "a.dat", "b.dat", "sum.dat"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // With a copy of the sidecar beside b.dat the two places agree, and the note must be gone.
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(fs::exists(dir / "sum.geo"));

    run = run_filter({"median", "a.dat", "median.dat"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // A median picks one of the input's own values, so no-data 0 and scale 2 still hold for the
    // result. The offset 0 is written out although the input's sidecar names none.
    EXPECT_EQ(read_file(dir / "median.geo"), "# The georeferencing of median.dat, kept by sparn-filter.\n" + kept +
                                                 "nodata 0\nscale 2\noffset 0\nmask median.msk\n");

    // An input without a sidecar takes away the one an earlier output left.
    fs::remove(dir / "a.geo");
    // Uses the output name of the run above on purpose: median.geo has to exist beforehand for its
    // removal to be seen. Left in place, it would give the new image a position its input does not
    // have.
    ASSERT_EQ(run_filter({"median", "a.dat", "median.dat"}, dir.path()).status, 0);
    EXPECT_FALSE(fs::exists(dir / "median.geo"));
}

// The bar has 30 cells and a part-filled one is not drawn: 45 % of 30 is 13.5, which shows as 13.
// The number is padded to three places, so the text keeps its length from 0 to 100 and a redraw
// covers the one before.
TEST(EngineTools, ProgressBarText) {
    EXPECT_EQ(hosttools::progress_bar_text("median A.DAT", 0), "median A.DAT [                              ]   0 %");
    EXPECT_EQ(hosttools::progress_bar_text("median A.DAT", 45), "median A.DAT [#############                 ]  45 %");
    EXPECT_EQ(hosttools::progress_bar_text("x", 100), "x [##############################] 100 %");
}

// Runs the program with standard error on a pseudo-terminal; what it drew there comes back.
std::string run_on_terminal(const std::string& program, const std::vector<std::string>& args, const fs::path& dir) {
    int master = -1;
    // forkpty makes the pseudo-terminal the child's standard input, output and error, so ordinary
    // output would come back here too. The null pointers ask for no device name and leave the
    // terminal settings and window size at their defaults.
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child < 0) return "forkpty failed";
    if (child == 0) {
        // _exit ends the child without running the test program's exit handlers or flushing its
        // copied buffers a second time.
        if (chdir(dir.c_str()) != 0) _exit(126);
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> pointers;
        // The pointers lead into the strings of argv, which must not change from here on. execv
        // wants the list closed by a null pointer.
        for (auto& a : argv) pointers.push_back(a.data());
        pointers.push_back(nullptr);
        // The alarm outlives execv, so a tool that hangs is ended by the signal after 60 seconds
        // and the reading loop in the parent comes to its end.
        alarm(60);
        execv(pointers[0], pointers.data());
        // Reached when execv fails, since a successful one does not return.
        _exit(127);
    }
    std::string seen;
    std::array<char, 4096> chunk{};
    for (;;) {
        const ssize_t got = read(master, chunk.data(), chunk.size());
        // Both results end the loop: on Linux, reading the master side fails with EIO once the
        // child has closed its end, and does not return 0.
        if (got <= 0) break;
        seen.append(chunk.data(), static_cast<size_t>(got));
    }
    int status = 0;
    // Waits after the reading, not before: a child that fills the terminal's buffer blocks until
    // someone reads, and the two would wait for each other. The wait also clears the ended child
    // away; its status is not looked at.
    waitpid(child, &status, 0);
    close(master);
    return seen;
}

TEST(EngineTools, DrawAProgressBarOnATerminalAndTakeItOffAtTheEnd) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    copy_samples(dir);
    const std::string filter = run_on_terminal(SPARN_FILTER, {"median", "NOISY.DAT", "out.dat"}, dir.path());
    // One filled cell after the name is enough here, as how often the bar is redrawn is left open.
    EXPECT_NE(filter.find("median NOISY.DAT [#"), std::string::npos) << filter;
    EXPECT_NE(filter.find("]  50 %"), std::string::npos) << filter;
    // The last carriage return puts the cursor back at the start of the line, so the shell's
    // prompt does not follow the blanks.
    EXPECT_TRUE(filter.ends_with("\r")) << "the bar is blanked at the end: " << filter;
    const std::string calc = run_on_terminal(SPARN_CALC, {"ndvi", "LANDNIR.DAT", "LANDRED.DAT", "nd.dat"}, dir.path());
    // All 30 cells are filled at 100 %. For sparn-calc the label names the operation and both
    // inputs.
    EXPECT_NE(calc.find("ndvi LANDNIR.DAT LANDRED.DAT [##############################] 100 %"), std::string::npos)
        << calc;
}

}  // namespace
}  // namespace hosttools_test
