// The sweep over the tools' output path: each job below runs once to count the
// steps of its output (the private folder made, its files made, written and
// synced, the output and its companions renamed into place, the folder
// synced), then once for every step it took with that step failing. Every
// failure must end the job with an error, leave no private folder behind and,
// but for a failed sync of the folder after everything is in place, leave the
// old outputs exactly as they were. Each job states the steps it must reach:
// a job that reaches fewer, or none, fails the sweep, so that a write path that
// bypasses the fault point cannot pass by making fewer cases.
#include "hostfs/output_faults.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "convert_support.h"
#include "hosttools/commandline/progress_bar.h"
#include "hosttools/convert/raster_export.h"
#include "hosttools/convert/raster_import.h"
#include "hosttools/scene/scene_calc.h"
#include "hosttools/scene/scene_filter.h"

namespace hosttools_test {
namespace {

using hostfs::OutputStep;

constexpr int WIDTH = 24;
constexpr int HEIGHT = 20;

// Every file of the folder and its bytes.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot(const fs::path& folder) {
    Snapshot files;
    for (const std::string& name : test_support::directory_names(folder)) {
        files[name] = fs::is_regular_file(folder / name) ? read_file(folder / name) : std::string("(not a file)");
    }
    return files;
}

// The names whose files differ between two snapshots; empty when none do.
std::string differences(const Snapshot& a, const Snapshot& b) {
    std::string names;
    for (const auto& [name, bytes] : a) {
        if (!b.contains(name) || b.at(name) != bytes) names += " " + name;
    }
    for (const auto& [name, bytes] : b) {
        if (!a.contains(name)) names += " " + name + " (new)";
    }
    return names;
}

void restore(const fs::path& folder, const Snapshot& files) {
    for (const std::string& name : test_support::directory_names(folder)) {
        if (!files.contains(name)) fs::remove_all(folder / name);
    }
    for (const auto& [name, bytes] : files) write_file(folder / name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<double> pattern(int seed) {
    std::vector<double> values;
    for (int i = 0; i < WIDTH * HEIGHT; ++i) values.push_back((i * (7 + 2 * seed) + seed * 31) % 256);
    return values;
}

// The inputs of every job, in two versions: OLD makes the outputs a failed run must keep, NEW is swept.
void make_inputs(const fs::path& folder) {
    // A job's GDAL session ends with GDAL's drivers; the tests bring them back.
    GDALAllRegister();
    for (const char* version : {"OLD", "NEW"}) {
        const int seed = std::string(version) == "OLD" ? 1 : 2;
        RasterPlan plan = raster(WIDTH, HEIGHT, "Byte");
        plan.values = pattern(seed);
        plan.geotransform = std::array<double, 6>{300000, 10, 0, 5000000, 0, -10.0 * seed};
        plan.epsg = 32633;
        ASSERT_TRUE(make_raster(folder / (std::string(version) + ".tif"), plan));
        // A paletted copy: its import writes a palette file beside the image and its sidecar.
        for (int i = 0; i < 256; ++i) {
            const auto c = static_cast<short>((i * seed * 7) % 256);
            plan.colour_table.push_back({c, static_cast<short>(255 - c), static_cast<short>(i)});
        }
        ASSERT_TRUE(make_raster(folder / (std::string(version) + "P.tif"), plan));
        std::vector<uint8_t> bytes(plan.values.begin(), plan.values.end());
        write_file(folder / (std::string(version) + ".DAT"), dat_bytes(HEIGHT, WIDTH, version, bytes));
        const std::string sidecar = "geotransform 300000 10 0 5000000 0 " + std::to_string(-10 * seed) + "\n";
        write_file(folder / (std::string(version) + ".GEO"), std::vector<uint8_t>(sidecar.begin(), sidecar.end()));
    }
}

struct Job {
    const char* name;
    // Runs the job on the OLD or NEW inputs, in the current folder.
    hosttools::HostResult (*job)(const std::string& version);
    hosttools::HostResult run(const std::string& version) const {
        GDALAllRegister();
        return job(version);
    }
    std::set<OutputStep> must_reach;
};

hosttools::HostResult filter_to(const std::string& version, const std::string& in_extension, const std::string& out) {
    hosttools::FilterRequest request;
    request.filter = hosttools::FileFilter::MEDIAN;
    request.in = version + in_extension;
    request.out = out;
    request.threads = 2;
    hosttools::ProgressBar progress("sweep", false);
    std::vector<std::string> notes;
    return hosttools::filter_image_or_scene(request, progress, notes);
}

hosttools::HostResult calc_images(const std::string& version) {
    hosttools::CalcRequest request;
    request.operation = hosttools::CalcOperation::NDVI;
    request.first = version + ".DAT";
    request.second = "OLD.DAT";
    request.out = "NDVI.DAT";
    hosttools::ProgressBar progress("sweep", false);
    std::vector<std::string> notes;
    return hosttools::calc_images_or_scenes(request, progress, notes);
}

hosttools::HostResult export_png(const std::string& version) {
    hosttools::ExportRequest request;
    request.image = version + ".DAT";
    request.out = "export.png";
    std::vector<std::string> notes;
    return hosttools::export_raster(request, notes);
}

hosttools::HostResult import_scene(const std::string& version) {
    hosttools::ImportRequest request;
    request.source = version + ".tif";
    request.name = "IMPORTED";
    std::vector<std::string> notes;
    return hosttools::import_raster(request, notes);
}

hosttools::HostResult import_paletted(const std::string& version) {
    hosttools::ImportRequest request;
    request.source = version + "P.tif";
    request.name = "PALETTED";
    std::vector<std::string> notes;
    return hosttools::import_raster(request, notes);
}

const std::set<OutputStep> GDAL_STEPS{OutputStep::CREATE_FOLDER, OutputStep::SYNC_FILE, OutputStep::RENAME,
                                      OutputStep::SYNC_FOLDER};
const std::set<OutputStep> OWN_STEPS{OutputStep::CREATE_FOLDER, OutputStep::CREATE_FILE, OutputStep::WRITE,
                                     OutputStep::SYNC_FILE,     OutputStep::RENAME,      OutputStep::SYNC_FOLDER};

std::set<OutputStep> with_companions(std::set<OutputStep> steps) {
    steps.insert(OutputStep::RENAME_COMPANION);
    return steps;
}

const Job JOBS[] = {
    {"SceneToGeoTiff", [](const std::string& v) { return filter_to(v, ".tif", "scene.tif"); }, GDAL_STEPS},
    {"SceneToBil", [](const std::string& v) { return filter_to(v, ".tif", "scene.bil"); }, with_companions(GDAL_STEPS)},
    {"SceneToPngByCopy", [](const std::string& v) { return filter_to(v, ".tif", "scene.png"); },
     with_companions(GDAL_STEPS)},
    {"ImageFileFilter", [](const std::string& v) { return filter_to(v, ".DAT", "MEDIAN.DAT"); }, OWN_STEPS},
    {"ImageFileCalc", calc_images, OWN_STEPS},
    {"ExportToPng", export_png, with_companions(GDAL_STEPS)},
    {"Import", import_scene, OWN_STEPS},
    {"ImportWithPalette", import_paletted, OWN_STEPS},
};

class OutputFaultSweep : public testing::TestWithParam<Job> {};

TEST_P(OutputFaultSweep, EveryFailedStepKeepsTheOldOutputs) {
    const Job& job = GetParam();
    ScratchDirectory dir;
    make_inputs(dir.path());
    hostfs::reset_output_faults();
    ASSERT_TRUE(job.run("OLD").done()) << job.run("OLD").reason;
    const Snapshot old = snapshot(dir.path());

    hostfs::reset_output_faults();
    const hosttools::HostResult counted = job.run("NEW");
    ASSERT_TRUE(counted.done()) << counted.reason;
    const auto counts = hostfs::output_step_counts();
    const Snapshot fresh = snapshot(dir.path());
    ASSERT_NE(differences(fresh, old), "") << "the NEW inputs must give other outputs than the OLD";
    int total = 0;
    for (size_t s = 0; s < counts.size(); ++s) total += counts[s];
    ASSERT_GT(total, 0) << job.name << " made no calls through the fault point";
    for (const OutputStep step : job.must_reach)
        EXPECT_GT(counts[static_cast<size_t>(step)], 0) << job.name << " never reached " << hostfs::step_name(step);

    int cases = 0;
    for (size_t s = 0; s < counts.size(); ++s) {
        const auto step = static_cast<OutputStep>(s);
        for (int nth = 1; nth <= counts[s]; ++nth) {
            restore(dir.path(), old);
            hostfs::reset_output_faults();
            hostfs::fail_output_step(step, nth);
            const hosttools::HostResult result = job.run("NEW");
            hostfs::reset_output_faults();
            ++cases;
            const std::string where =
                std::string(job.name) + ", " + hostfs::step_name(step) + " #" + std::to_string(nth);
            EXPECT_FALSE(result.done()) << where << " failed, but the job reports success";
            const Snapshot after = snapshot(dir.path());
            for (const auto& [name, bytes] : after) EXPECT_FALSE(name.starts_with("~sparn~")) << where << ": " << name;
            if (step == OutputStep::SYNC_FOLDER) {
                EXPECT_EQ(differences(after, fresh), "")
                    << where << ": everything was in place before the folder's sync";
            } else {
                EXPECT_EQ(differences(after, old), "") << where << ": the old outputs changed";
            }
        }
    }
    std::printf("%s: %d fault cases\n", job.name, cases);
}

INSTANTIATE_TEST_SUITE_P(Jobs, OutputFaultSweep, testing::ValuesIn(JOBS),
                         [](const testing::TestParamInfo<Job>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace hosttools_test
