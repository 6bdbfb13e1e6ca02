// The mask image of an output with no-data (NAME.MSK) is put in place with the
// image and its .GEO as one set: when the image cannot be written or put in
// place, the mask beside it stays the old one too. Each job below is run on
// inputs with no-data: sparn-calc on image files, sparn-filter on one, and
// sparn-convert import of a raster with a mask of its own.
#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "convert_support.h"
#include "hostfs/output_faults.h"
#include "hosttools/commandline/progress_bar.h"
#include "hosttools/convert/raster_import.h"
#include "hosttools/scene/scene_calc.h"
#include "hosttools/scene/scene_filter.h"

namespace hosttools_test {
namespace {

using Bytes = std::vector<uint8_t>;
using hostfs::OutputStep;

constexpr int WIDTH = 20;
constexpr int HEIGHT = 16;

// Every file of the folder and its bytes; a folder shows as such.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot(const fs::path& folder) {
    Snapshot files;
    for (const std::string& name : test_support::directory_names(folder)) {
        files[name] = fs::is_regular_file(folder / name) ? read_file(folder / name) : std::string("(not a file)");
    }
    return files;
}

void restore(const fs::path& folder, const Snapshot& files) {
    for (const std::string& name : test_support::directory_names(folder)) {
        if (!files.contains(name)) fs::remove_all(folder / name);
    }
    for (const auto& [name, bytes] : files) write_file(folder / name, Bytes(bytes.begin(), bytes.end()));
}

// Valid pixels in a band that moves with the version, so that OLD and NEW give other masks.
bool valid_at(int x, int y, int seed) {
    return (x + y * seed) % (3 + seed) != 0;
}

Bytes values_of(int seed) {
    Bytes values;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            values.push_back(static_cast<uint8_t>(valid_at(x, y, seed) ? 1 + (x * 7 + y * 13 + seed * 29) % 255 : 0));
    return values;
}

void write_text(const fs::path& path, const std::string& text) {
    write_file(path, Bytes(text.begin(), text.end()));
}

// OLD.DAT and NEW.DAT with a no-data byte, a plain OTHER.DAT, and OLD.tif and
// NEW.tif whose band has a mask of the dataset's own.
void make_inputs(const fs::path& folder) {
    GDALAllRegister();
    Bytes other(static_cast<size_t>(WIDTH * HEIGHT));
    for (size_t i = 0; i < other.size(); ++i) other[i] = static_cast<uint8_t>(40 + i % 90);
    write_file(folder / "OTHER.DAT", dat_bytes(HEIGHT, WIDTH, "other", other));
    for (const char* version : {"OLD", "NEW"}) {
        const int seed = std::string(version) == "OLD" ? 1 : 2;
        const Bytes values = values_of(seed);
        write_file(folder / (std::string(version) + ".DAT"), dat_bytes(HEIGHT, WIDTH, version, values));
        write_text(folder / (std::string(version) + ".GEO"),
                   "geotransform 300000 10 0 5000000 0 " + std::to_string(-10 * seed) + "\nnodata 0\n");

        CPLSetConfigOption("GDAL_TIFF_INTERNAL_MASK", "YES");
        GDALDatasetUniquePtr dataset(GetGDALDriverManager()->GetDriverByName("GTiff")->Create(
            (folder / (std::string(version) + ".tif")).c_str(), WIDTH, HEIGHT, 1, GDT_Byte, nullptr));
        ASSERT_TRUE(dataset);
        Bytes band = values;
        ASSERT_EQ(dataset->GetRasterBand(1)->RasterIO(GF_Write, 0, 0, WIDTH, HEIGHT, band.data(), WIDTH, HEIGHT,
                                                      GDT_Byte, 0, 0, nullptr),
                  CE_None);
        ASSERT_EQ(dataset->CreateMaskBand(GMF_PER_DATASET), CE_None);
        Bytes mask(values.size());
        for (size_t i = 0; i < values.size(); ++i) mask[i] = values[i] != 0 ? 255 : 0;
        ASSERT_EQ(dataset->GetRasterBand(1)->GetMaskBand()->RasterIO(GF_Write, 0, 0, WIDTH, HEIGHT, mask.data(), WIDTH,
                                                                     HEIGHT, GDT_Byte, 0, 0, nullptr),
                  CE_None);
        CPLSetConfigOption("GDAL_TIFF_INTERNAL_MASK", nullptr);
    }
}

struct Job {
    const char* name;
    // Runs the job on the OLD or NEW inputs, in the current folder.
    hosttools::HostResult (*job)(const std::string& version);
    const char* image;  // the output image
    const char* mask;   // and its mask
    hosttools::HostResult run(const std::string& version) const {
        GDALAllRegister();
        return job(version);
    }
};

void PrintTo(const Job& job, std::ostream* out) {
    *out << job.name;
}

hosttools::HostResult calc_images(const std::string& version) {
    hosttools::CalcRequest request;
    request.operation = hosttools::CalcOperation::NDVI;
    request.first = version + ".DAT";
    request.second = "OTHER.DAT";
    request.out = "OUT.DAT";
    hosttools::ProgressBar progress("mask", false);
    std::vector<std::string> notes;
    return hosttools::calc_images_or_scenes(request, progress, notes);
}

hosttools::HostResult filter_image(const std::string& version) {
    hosttools::FilterRequest request;
    request.filter = hosttools::FileFilter::MEDIAN;
    request.in = version + ".DAT";
    request.out = "MEDIAN.DAT";
    hosttools::ProgressBar progress("mask", false);
    std::vector<std::string> notes;
    return hosttools::filter_image_or_scene(request, progress, notes);
}

hosttools::HostResult import_masked(const std::string& version) {
    hosttools::ImportRequest request;
    request.source = version + ".tif";
    request.name = "IMPORTED";
    std::vector<std::string> notes;
    return hosttools::import_raster(request, notes);
}

const Job JOBS[] = {
    {"Calc", calc_images, "OUT.DAT", "OUT.MSK"},
    {"Filter", filter_image, "MEDIAN.DAT", "MEDIAN.MSK"},
    {"Import", import_masked, "IMPORTED.DAT", "IMPORTED.MSK"},
};

class MaskCommit : public testing::TestWithParam<Job> {};

TEST_P(MaskCommit, ADirectoryInTheImagesPlaceKeepsTheOldMask) {
    const Job& job = GetParam();
    const ScratchDirectory dir;
    make_inputs(dir.path());
    write_text(dir / job.mask, "old\n");
    fs::create_directory(dir / job.image);
    const Snapshot before = snapshot(dir.path());

    const hosttools::HostResult result = job.run("NEW");
    EXPECT_FALSE(result.done());
    EXPECT_NE(result.reason.find("is a directory"), std::string::npos) << result.reason;
    EXPECT_EQ(read_file(dir / job.mask), "old\n") << "the mask was put in place without its image";
    EXPECT_TRUE(fs::is_directory(dir / job.image));
    EXPECT_EQ(snapshot(dir.path()), before) << "a failed job changed or left a file";
}

TEST_P(MaskCommit, AFailedRenameOfAnyFileOfTheSetKeepsTheOldMaskImageAndGeo) {
    const Job& job = GetParam();
    const ScratchDirectory dir;
    make_inputs(dir.path());
    hostfs::reset_output_faults();
    ASSERT_TRUE(job.run("OLD").done());
    const Snapshot old = snapshot(dir.path());
    ASSERT_TRUE(old.contains(job.mask)) << job.name << " wrote no mask";

    hostfs::reset_output_faults();
    ASSERT_TRUE(job.run("NEW").done());
    const auto counts = hostfs::output_step_counts();
    const Snapshot fresh = snapshot(dir.path());
    ASSERT_NE(fresh.at(job.mask), old.at(job.mask)) << "the NEW inputs must give another mask than the OLD";
    // The mask, the .GEO and the image: the image's own rename comes last.
    const int renames = counts[static_cast<size_t>(OutputStep::RENAME)];
    ASSERT_GE(renames, 3);

    for (const OutputStep step : {OutputStep::RENAME, OutputStep::RENAME_COMPANION}) {
        for (int nth = 1; nth <= counts[static_cast<size_t>(step)]; ++nth) {
            restore(dir.path(), old);
            hostfs::reset_output_faults();
            hostfs::fail_output_step(step, nth);
            const hosttools::HostResult result = job.run("NEW");
            hostfs::reset_output_faults();
            const std::string where = std::string(hostfs::step_name(step)) + " #" + std::to_string(nth);
            EXPECT_FALSE(result.done()) << where;
            EXPECT_EQ(snapshot(dir.path()), old) << where << ": the old set changed or a temporary was left";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, MaskCommit, testing::ValuesIn(JOBS),
                         [](const testing::TestParamInfo<Job>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace hosttools_test
