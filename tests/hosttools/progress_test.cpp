// The tools' progress: GDAL's ticks as a program reading standard output sees
// them, and --progress on the command lines of all three tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "convert_support.h"
#include "hosttools/commandline/calc_arguments.h"
#include "hosttools/commandline/convert_arguments.h"
#include "hosttools/commandline/filter_arguments.h"
#include "hosttools/commandline/progress_ticks.h"

namespace hosttools_test {
namespace {

using hosttools::ProgressKind;

// What a ProgressTicks wrote for the calls that steps makes.
template <typename Steps>
std::string ticks_written(Steps steps) {
    // A temporary file takes both the writing and the reading back, and the C library deletes it
    // once it is closed.
    std::FILE* file = std::tmpfile();
    {
        // The inner scope ends the object's life before the file is read, so text written as it is
        // destroyed would be part of the result too.
        hosttools::ProgressTicks ticks(file);
        steps(ticks);
    }
    // C requires a repositioning call between writing to a stream and reading from it; this one
    // also goes back to the first byte.
    std::rewind(file);
    std::string text;
    // The character stays an int until it has been compared, since EOF lies outside the range of
    // byte values.
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

TEST(ProgressTicks, AWholeJobWritesGdalsLine) {
    const std::string text = ticks_written([](hosttools::Progress& p) {
        // The line has 41 ticks, 0 to 40, one for each 2.5 %. With 1000 lines a new one falls due
        // every 25 lines, so most of these 1001 calls must add nothing. The loop includes 1000
        // itself, which brings the job to 100 %.
        for (int line = 0; line <= 1000; ++line) p.show(line, 1000);
    });
    EXPECT_EQ(text, "0...10...20...30...40...50...60...70...80...90...100 - done.\n");
}

TEST(ProgressTicks, JumpsWriteEveryTickBetweenAndNothingTwice) {
    const std::string text = ticks_written([](hosttools::Progress& p) {
        p.show(0, 8);
        p.show(3, 8);  // 37.5 %: fifteen ticks
        p.show(2, 8);  // back: nothing
        p.show(3, 8);  // again: nothing
        // The job stands at tick 15 here, so success has to supply ticks 16 to 40 as well as the
        // closing words.
        p.succeeded();
    });
    EXPECT_EQ(text, "0...10...20...30...40...50...60...70...80...90...100 - done.\n");
    // The first argument is the last tick already written, -1 for none, and the second is the last
    // one to write. Every fourth tick is a number and the others are dots: tick 12 gives 30, and
    // 13 to 15 give the three dots after it.
    EXPECT_EQ(hosttools::progress_ticks_text(-1, 15), "0...10...20...30...");
    // Tick 15 is not written again: 16 gives 40, then 17 and 18 give two dots.
    EXPECT_EQ(hosttools::progress_ticks_text(15, 18), "40..");
}

TEST(ProgressTicks, AJobThatFailsEndsItsLineWithoutDone) {
    const std::string text = ticks_written([](hosttools::Progress& p) {
        p.show(1, 5);  // 20 %
        p.finish();
    });
    // 20 % of 40 ticks is tick 8, which prints as 20. Ending the job adds only the newline, so a
    // message that follows starts on its own line.
    EXPECT_EQ(text, "0...10...20\n");
    // Not even a newline may appear, although the object was made and destroyed.
    EXPECT_EQ(ticks_written([](hosttools::Progress&) {}), "") << "a job that never started writes nothing";
    EXPECT_EQ(ticks_written([](hosttools::Progress& p) { p.show(5, 0); }), "") << "no total, no ticks";
}

TEST(ProgressTicks, TheLastLineOfAFileFilterCompletesWhenTheJobSucceeds) {
    // The file filters tell the line they start, so the last they tell is lines - 1.
    const std::string text = ticks_written([](hosttools::Progress& p) {
        // The last call is 2 of 3, about 67 %, so the ticks alone stop between 60 and 70.
        for (int k = 0; k < 3; ++k) p.show(k, 3);
        p.succeeded();
    });
    EXPECT_EQ(text, "0...10...20...30...40...50...60...70...80...90...100 - done.\n");
}

TEST(ProgressOption, EveryToolTakesItAndOnlyAsAFlag) {
    std::string error;
    hosttools::ToolCommand command = hosttools::ToolCommand::RUN;
    const std::vector<std::string_view> filter = {"median", "a.tif", "b.tif", "--progress"};
    hosttools::FilterRequest filter_request;
    ASSERT_TRUE(hosttools::parse_filter_arguments(filter, filter_request, command, error)) << error;
    EXPECT_EQ(filter_request.progress, ProgressKind::TICKS);
    hosttools::FilterRequest plain;
    ASSERT_TRUE(
        hosttools::parse_filter_arguments(std::vector<std::string_view>{"median", "a", "b"}, plain, command, error));
    // Without the flag the request holds the bar, so ticks appear only when asked for.
    EXPECT_EQ(plain.progress, ProgressKind::BAR);

    // The flag stands right before the first file here. Were it to take a value, it would swallow
    // s.tif, which the check of the first input below would show.
    const std::vector<std::string_view> calc = {"ndvi", "--progress", "s.tif", "n.tif", "--bands", "4,3"};
    hosttools::CalcRequest calc_request;
    ASSERT_TRUE(hosttools::parse_calc_arguments(calc, calc_request, command, error)) << error;
    EXPECT_EQ(calc_request.progress, ProgressKind::TICKS);
    EXPECT_EQ(calc_request.first, "s.tif");

    // Import has the flag last and export has it before the files, so its position is tested along
    // with both commands.
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"import", "a.tif", "A", "--progress"},
          std::vector<std::string_view>{"export", "--progress", "A.DAT", "a.tif"}}) {
        hosttools::ConvertArguments parsed;
        ASSERT_TRUE(hosttools::parse_convert_arguments(args, parsed, error)) << error;
        EXPECT_EQ(parsed.progress, ProgressKind::TICKS) << args[0];
    }

    hosttools::FilterRequest joined;
    EXPECT_FALSE(hosttools::parse_filter_arguments(std::vector<std::string_view>{"median", "a", "b", "--progress=1"},
                                                   joined, command, error));
    // The parser's text carries no program name; the refused run further down shows the tool's
    // name in front of its message.
    EXPECT_EQ(error, "--progress takes no value");
    EXPECT_NE(hosttools::filter_usage().find("[--progress]"), std::string::npos);
    EXPECT_NE(hosttools::calc_help().find("--progress"), std::string::npos);
    EXPECT_NE(hosttools::convert_help().find("--progress"), std::string::npos);
}

TEST(ArgumentLoop, HelpAndVersionMeanTheSameInEveryTool) {
    std::string error;
    hosttools::ConvertArguments parsed;
    // Import is one name short here, yet parsing succeeds: a request for help outranks missing
    // arguments.
    ASSERT_TRUE(
        hosttools::parse_convert_arguments(std::vector<std::string_view>{"import", "a.tif", "--help"}, parsed, error))
        << error;
    EXPECT_EQ(parsed.command, hosttools::ConvertCommand::HELP);
    // The same object is parsed into again, so the HELP left by the first call must be
    // overwritten.
    ASSERT_TRUE(hosttools::parse_convert_arguments(std::vector<std::string_view>{"export", "--version"}, parsed, error))
        << error;
    EXPECT_EQ(parsed.command, hosttools::ConvertCommand::VERSION);
    hosttools::CalcRequest request;
    hosttools::ToolCommand command = hosttools::ToolCommand::RUN;
    // The calc parser reports help through the separate command argument, which starts as RUN so
    // that the change is visible.
    ASSERT_TRUE(hosttools::parse_calc_arguments(std::vector<std::string_view>{"mask", "-h"}, request, command, error));
    EXPECT_EQ(command, hosttools::ToolCommand::HELP);
}

// Each tool with --progress on a small scene: GDAL's line and nothing else on
// a success; the one error line and no ticks for a band it refuses.
TEST(ProgressOption, TheToolsPrintGdalsLineOnStandardOutput) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    for (const char* type : {"Byte", "UInt16"}) {
        // Two bands, because the ndvi run below takes both of its inputs from this one file with
        // --bands 2,1.
        RasterPlan plan = raster(23, 17, type, 2);
        plan.values.resize(23 * 17 * 2);
        // The remainder keeps values within 0 to 250, which fits a Byte band unchanged; index 7,
        // for example, gives 259 % 251 = 8.
        for (size_t i = 0; i < plan.values.size(); ++i) plan.values[i] = static_cast<double>((i * 37) % 251);
        ASSERT_TRUE(make_raster(dir / (std::string(type) + ".tif"), plan));
    }
    const std::string done = "0...10...20...30...40...50...60...70...80...90...100 - done.\n";
    const std::vector<std::pair<std::string, std::vector<std::string>>> runs = {
        {SPARN_FILTER, {"median", "Byte.tif", "median.tif", "--progress"}},
        {SPARN_CALC, {"ndvi", "Byte.tif", "ndvi.tif", "--bands", "2,1", "--progress"}},
        {SPARN_CONVERT, {"import", "Byte.tif", "SCENE", "--progress"}},
    };
    for (const auto& [program, args] : runs) {
        const RunOutcome run = run_program(program, args, dir.path());
        // The whole output is compared, so a bar or any extra message beside the ticks fails the
        // run.
        EXPECT_EQ(run.output, done) << args[0];
        EXPECT_EQ(run.status, 0) << args[0];
    }
    // Apart from the output's name, only the input's pixel type differs from the first run above.
    const RunOutcome refused = run_program(SPARN_FILTER, {"median", "UInt16.tif", "m.tif", "--progress"}, dir.path());
    EXPECT_EQ(refused.status, 1);
    // Only the program and file name are fixed here; the wording of the reason may change without
    // breaking the test.
    EXPECT_TRUE(refused.output.starts_with("sparn-filter: UInt16.tif: ")) << refused.output;
    // A single newline also rules out a tick line that was begun and then ended before the error.
    EXPECT_EQ(std::count(refused.output.begin(), refused.output.end(), '\n'), 1) << refused.output;
    // Three dots in a row appear once a job passes tick 3, at 7.5 %.
    EXPECT_EQ(refused.output.find("..."), std::string::npos) << refused.output;
}

}  // namespace
}  // namespace hosttools_test
