// What the tools' file jobs answer: the outcome in the workbench's words for
// each way a job ends, and the line the tool prints naming the file.
#include <gdal.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "convert_support.h"
#include "hosttools/commandline/progress_bar.h"
#include "hosttools/convert/raster_export.h"
#include "hosttools/convert/raster_import.h"
#include "hosttools/scene/scene_calc.h"
#include "hosttools/scene/scene_filter.h"

namespace hosttools_test {
namespace {

using formats::FileOutcome;
using hosttools::HostResult;

// One way for a job to end: the test runs job in a prepared scratch directory and holds the
// HostResult it returns against outcome and file.
struct JobCase {
    const char* name;
    // The directory comes in as an argument because the table is built before any scratch
    // directory exists. Lambdas that ignore the notes take them as auto&, those that pass them on
    // name the type, and std::function holds both kinds.
    std::function<HostResult(const fs::path& dir, std::vector<std::string>& notes)> job;
    FileOutcome outcome;
    // For DONE it is empty and goes unused, because a finished job must give no reason at all.
    const char* file;  // the file the message names first, in the scratch directory
};

// Runs a median filter on names relative to dir. The notes stay local and are dropped, so the
// cases that use this helper judge the outcome and the reason alone.
HostResult filter(const fs::path& dir, const char* in, const char* out) {
    hosttools::FilterRequest request;
    request.filter = hosttools::FileFilter::MEDIAN;
    request.in = (dir / in).string();
    request.out = (dir / out).string();
    hosttools::ProgressBar progress("median", false);
    std::vector<std::string> notes;
    return hosttools::filter_image_or_scene(request, progress, notes);
}

// Works like filter() with two inputs. The same name may be given for both, which is how the cases
// get a pair that is bound to match in size.
HostResult ndvi(const fs::path& dir, const char* first, const char* second, const char* out) {
    hosttools::CalcRequest request;
    request.operation = hosttools::CalcOperation::NDVI;
    request.first = (dir / first).string();
    request.second = (dir / second).string();
    request.out = (dir / out).string();
    hosttools::ProgressBar progress("ndvi", false);
    std::vector<std::string> notes;
    return hosttools::calc_images_or_scenes(request, progress, notes);
}

// The cases depend on the files the test below lays out, so a change there can turn one ending
// into another. The none.* names and the directory "no" must stay uncreated. held.geo exists as a
// directory, so the job writing held.dat fails on its sidecar and names that, not the image.
const JobCase JOB_CASES[] = {
    {"FilterDone", [](const fs::path& d, auto&) { return filter(d, "small.dat", "out.dat"); }, FileOutcome::DONE, ""},
    {"FilterInputMissing", [](const fs::path& d, auto&) { return filter(d, "none.dat", "out.dat"); },
     FileOutcome::INPUT_OPEN_FAILED, "none.dat"},
    {"FilterInputNotAnImage", [](const fs::path& d, auto&) { return filter(d, "notes.dat", "out.dat"); },
     FileOutcome::FORMAT_REFUSED, "notes.dat"},
    {"FilterInputCutShort", [](const fs::path& d, auto&) { return filter(d, "short.dat", "out.dat"); },
     FileOutcome::FORMAT_REFUSED, "short.dat"},
    {"FilterOutputDirectoryMissing", [](const fs::path& d, auto&) { return filter(d, "small.dat", "no/out.dat"); },
     FileOutcome::OUTPUT_OPEN_FAILED, "no/out.dat"},
    {"FilterSceneOfSixteenBits", [](const fs::path& d, auto&) { return filter(d, "dem.tif", "out.tif"); },
     FileOutcome::FORMAT_REFUSED, "dem.tif"},
    {"FilterSceneToAnImageFile", [](const fs::path& d, auto&) { return filter(d, "dem.tif", "out.dat"); },
     FileOutcome::OUTPUT_OPEN_FAILED, "out.dat"},
    {"CalcDone", [](const fs::path& d, auto&) { return ndvi(d, "small.dat", "small.dat", "out.dat"); },
     FileOutcome::DONE, ""},
    {"CalcSecondOfAnotherSize", [](const fs::path& d, auto&) { return ndvi(d, "small.dat", "other.dat", "out.dat"); },
     FileOutcome::FORMAT_REFUSED, "other.dat"},
    {"CalcSecondMissing", [](const fs::path& d, auto&) { return ndvi(d, "small.dat", "none.dat", "out.dat"); },
     FileOutcome::INPUT_OPEN_FAILED, "none.dat"},
    {"CalcSidecarInTheWay", [](const fs::path& d, auto&) { return ndvi(d, "small.dat", "small.dat", "held.dat"); },
     FileOutcome::OUTPUT_OPEN_FAILED, "held.geo"},
    {"ImportSourceMissing",
     [](const fs::path& d, std::vector<std::string>& notes) {
         // The name carries no extension, and the message has to name the source, not the image
         // that would have been written.
         hosttools::ImportRequest request;
         request.source = (d / "none.tif").string();
         request.name = (d / "NONE").string();
         return hosttools::import_raster(request, notes);
     },
     FileOutcome::INPUT_OPEN_FAILED, "none.tif"},
    {"ExportOverItsOwnImage",
     [](const fs::path& d, std::vector<std::string>& notes) {
         // Image and output are the same path. The image can be read, so the refusal has to count
         // against the output.
         hosttools::ExportRequest request;
         request.image = (d / "small.dat").string();
         request.out = (d / "small.dat").string();
         return hosttools::export_raster(request, notes);
     },
     FileOutcome::OUTPUT_OPEN_FAILED, "small.dat"},
    {"ExportThroughAMissingLut",
     [](const fs::path& d, std::vector<std::string>& notes) {
         // The image is good and the LUT is missing, so the message must name the LUT although the
         // image is the job's main input.
         hosttools::ExportRequest request;
         request.image = (d / "small.dat").string();
         request.out = (d / "small.png").string();
         request.lut = (d / "none.lut").string();
         return hosttools::export_raster(request, notes);
     },
     FileOutcome::INPUT_OPEN_FAILED, "none.lut"},
    {"ExportThroughAPaletteOfAnotherSize",
     [](const fs::path& d, std::vector<std::string>& notes) {
         // notes.dat exists but holds only six bytes, so it opens and is then refused for its
         // content: FORMAT_REFUSED, where the missing LUT above gives INPUT_OPEN_FAILED.
         hosttools::ExportRequest request;
         request.image = (d / "small.dat").string();
         request.out = (d / "small.png").string();
         request.palette = (d / "notes.dat").string();
         return hosttools::export_raster(request, notes);
     },
     FileOutcome::FORMAT_REFUSED, "notes.dat"},
};

TEST(HostResults, EachWayAJobEndsHasItsOutcomeAndNamesTheFile) {
    for (const JobCase& c : JOB_CASES) {
        // A new directory for each case keeps an output such as out.dat from being there already
        // when the next job runs.
        const ScratchDirectory dir(ScratchDirectory::Current::STAY);
        // Thirty values fill 6 x 5 as well as 5 x 6, so other.dat has as many pixels as small.dat
        // and differs in shape; comparing pixel counts would not tell them apart.
        const std::vector<uint8_t> values(30, 7);
        write_file(dir / "small.dat", dat_bytes(6, 5, "small", values));
        write_file(dir / "other.dat", dat_bytes(5, 6, "other", values));
        std::vector<uint8_t> cut = dat_bytes(6, 5, "cut short", values);
        // Seven bytes go from the end, leaving a file with fewer bytes than its 6 x 5 pixels need.
        cut.resize(cut.size() - 7);
        write_file(dir / "short.dat", cut);
        write_file(dir / "notes.dat", {'n', 'o', 't', 'e', 's', '\n'});
        fs::create_directory(dir / "held.geo");
        // Two cases read this scene. With out.tif it is refused for its sixteen bits; with out.dat
        // the answer is about the output, so that complaint has to win over the one about the
        // depth.
        RasterPlan dem = raster(4, 3, "UInt16");
        dem.values.assign(12, 1000);
        // Each job ends GDAL's drivers with its session, as the tools do at their exit.
        GDALAllRegister();
        ASSERT_TRUE(make_raster(dir / "dem.tif", dem));

        std::vector<std::string> notes;
        const HostResult result = c.job(dir.path(), notes);
        EXPECT_EQ(result.outcome, c.outcome) << c.name << ": " << result.reason;
        EXPECT_EQ(result.done(), c.outcome == FileOutcome::DONE) << c.name;
        if (c.outcome == FileOutcome::DONE) {
            EXPECT_EQ(result.reason, "") << c.name;
        } else {
            // The full path followed by ": " must open the reason. A path that turns up later in
            // the text, or a bare file name, does not pass.
            EXPECT_TRUE(result.reason.starts_with((dir / c.file).string() + ": ")) << c.name << ": " << result.reason;
        }
    }
}

TEST(HostResults, AFullDiskIsNoSpaceAndOtherWriteErrorsAreWriteFailures) {
    // A used-up quota (EDQUOT) counts as no space just like a full disk, while EFBIG, a file grown
    // past the size limit, is a write failure because freeing space would not help.
    const std::pair<int, FileOutcome> cases[] = {
        {ENOSPC, FileOutcome::NO_SPACE},
        {EDQUOT, FileOutcome::NO_SPACE},
        {EIO, FileOutcome::WRITE_FAILED},
        {EFBIG, FileOutcome::WRITE_FAILED},
    };
    for (const auto& [error, outcome] : cases) {
        // write_outcome() takes no argument and reads errno, so nothing that might change errno
        // may come between this line and the call.
        errno = error;
        EXPECT_EQ(hosttools::write_outcome(), outcome) << error;
    }
}

}  // namespace
}  // namespace hosttools_test
