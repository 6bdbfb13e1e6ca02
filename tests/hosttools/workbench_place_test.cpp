// A scene's place kept through the workbench: imported, loaded as a sampled
// part, cut down with "Modify image. -> Subimage.", saved and exported without
// --like, every exported pixel must lie on the source pixel it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "convert_support.h"

namespace hosttools_test {
namespace {

constexpr int WIDTH = 600;
constexpr int HEIGHT = 300;

// No two pixels near each other share a value, and no shift by a block keeps them.
uint8_t scene_value(int x, int y) {
    return static_cast<uint8_t>((x * 3 + y * 7 + x * y) % 256);
}

// The source pixel (from 0, with its fraction) under a point of the ground.
void source_position(const std::array<double, 6>& g, double ground_x, double ground_y, double& pixel, double& line) {
    const double det = g[1] * g[5] - g[2] * g[4];
    const double dx = ground_x - g[0];
    const double dy = ground_y - g[3];
    pixel = (g[5] * dx - g[2] * dy) / det;
    line = (g[1] * dy - g[4] * dx) / det;
}

struct PlaceCase {
    const char* name;
    std::array<double, 6> geotransform;
};

std::string case_name(const testing::TestParamInfo<PlaceCase>& info) {
    return info.param.name;
}

const PlaceCase PLACE_CASES[] = {
    {"NorthUp", {500000, 30, 0, 4200000, 0, -30}},
    // Rotation terms take part: a mix-up of the line and pixel samples shows.
    {"Rotated", {500000, 30, 4, 4200000, 3, -30}},
};

class WorkbenchPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(WorkbenchPlace, ASampledSubimageSavedInTheWorkbenchExportsInItsPlace) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    RasterPlan plan = raster(WIDTH, HEIGHT, "Byte");
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) plan.values.push_back(scene_value(x, y));
    }
    plan.geotransform = GetParam().geotransform;
    plan.epsg = 32633;
    ASSERT_TRUE(make_raster(dir / "scene.tif", plan));
    const RunOutcome imported = run_convert({"import", "scene.tif", "SCENE"}, dir.path());
    ASSERT_EQ(imported.status, 0) << imported.output;

    // Lines 11-280 with line sample 3 and pixels 21-590 with pixel sample 2,
    // then a box moved 3 pixels right and 2 down from where the tool starts it.
    const std::string keys =
        "<Space> <Enter> SCENE <Enter>\n"
        "0011 <Tab> 0280 <Tab> 0003 <Tab> 0021 <Tab> 0590 <Tab> 0002 <Enter>\n"
        "<Down> <Down> <Down> <Enter> <Space>\n"
        "<Down> <Down> <Down> <Down> <Down> <Down> <Enter> <Enter>\n"
        "<Right> <Right> <Right> <Down> <Down> <Space> <Enter> <Space>\n"
        "<Right> <Enter> SUB <Enter>\n";
    write_file(dir / "keys.txt", std::vector<uint8_t>(keys.begin(), keys.end()));
    const RunOutcome saved = run_program(
        SPARN_BINARY, {"--headless", "--keys", "keys.txt", "--dump", "end.txt", "--data", SPARN_BUILD_DATA_DIR},
        dir.path());
    ASSERT_EQ(saved.status, 3) << saved.output;
    ASSERT_TRUE(fs::exists(dir / "SUB.DAT"));
    ASSERT_TRUE(fs::exists(dir / "SUB.GEO")) << "the saved part has no sidecar";

    const RunOutcome exported = run_convert({"export", "SUB.DAT", "sub.tif"}, dir.path());
    ASSERT_EQ(exported.status, 0) << exported.output;
    ReadRaster sub;
    ASSERT_TRUE(read_raster(dir / "sub.tif", sub));
    ASSERT_TRUE(sub.geotransform.has_value());
    EXPECT_TRUE(same_srs(sub.spatial_reference, 32633));
    // The box is a part of the 90 x 285 image loaded, not all of it.
    EXPECT_LT(sub.width, 285);
    EXPECT_LT(sub.height, 90);
    ASSERT_GT(sub.width, 10);
    ASSERT_GT(sub.height, 10);

    const auto& g = *sub.geotransform;
    const auto& source = GetParam().geotransform;
    for (int j = 0; j < sub.height; ++j) {
        for (int i = 0; i < sub.width; ++i) {
            // The centre of the exported pixel on the ground, back in the source.
            const double ground_x = g[0] + (i + 0.5) * g[1] + (j + 0.5) * g[2];
            const double ground_y = g[3] + (i + 0.5) * g[4] + (j + 0.5) * g[5];
            double pixel = 0;
            double line = 0;
            source_position(source, ground_x, ground_y, pixel, line);
            // On the centre of a source pixel of the window loaded, with its value.
            ASSERT_NEAR(pixel - std::floor(pixel), 0.5, 1e-6) << "pixel " << i << ", line " << j;
            ASSERT_NEAR(line - std::floor(line), 0.5, 1e-6) << "pixel " << i << ", line " << j;
            const int x = static_cast<int>(std::floor(pixel));
            const int y = static_cast<int>(std::floor(line));
            ASSERT_TRUE(x >= 20 && x < 590 && (x - 20) % 2 == 0) << "pixel " << i << " from source pixel " << x;
            ASSERT_TRUE(y >= 10 && y < 280 && (y - 10) % 3 == 0) << "line " << j << " from source line " << y;
            ASSERT_EQ(sub.planes[0][static_cast<size_t>(j * sub.width + i)], scene_value(x, y))
                << "pixel " << i << ", line " << j;
        }
    }
    // A block of the loaded image is 2 source pixels wide and 3 lines high.
    EXPECT_DOUBLE_EQ(g[1], source[1] * 2);
    EXPECT_DOUBLE_EQ(g[2], source[2] * 3);
    EXPECT_DOUBLE_EQ(g[4], source[4] * 2);
    EXPECT_DOUBLE_EQ(g[5], source[5] * 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkbenchPlace, testing::ValuesIn(PLACE_CASES), case_name);

// An image whose file has no sidecar saves its one file, as ever.
TEST(WorkbenchPlace, AnImageWithoutASidecarSavesNoOtherFile) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    fs::copy_file(fs::path(SPARN_SAMPLES_DIR) / "LANDRED.DAT", dir / "LANDRED.DAT");
    const std::string keys = "<Space> <Enter> LANDRED <Enter> <Enter> <Right> <Enter> SUB <Enter>\n";
    write_file(dir / "keys.txt", std::vector<uint8_t>(keys.begin(), keys.end()));
    const RunOutcome saved =
        run_program(SPARN_BINARY, {"--headless", "--keys", "keys.txt", "--data", SPARN_BUILD_DATA_DIR}, dir.path());
    ASSERT_EQ(saved.status, 3) << saved.output;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.path())) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"LANDRED.DAT", "SUB.DAT", "keys.txt"}));
}

}  // namespace
}  // namespace hosttools_test
