// export --like: the place of another image, for an image of its size; for a
// part or a sample of it, only where the options say it lies.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "convert_support.h"

namespace hosttools_test {
namespace {

std::vector<uint8_t> image(int lines, int pixels) {
    return dat_bytes(lines, pixels, "A test image.", std::vector<uint8_t>(static_cast<size_t>(lines * pixels), 7));
}

const std::string LIKE_SIDECAR = "geotransform 1000 10 0 2000 0 -10\n";

TEST(ExportLike, RefusesAnImageWhoseSizeDiffersFromTheOneItIsLike) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    write_file(dir / "SCENE.DAT", image(8, 10));
    write_file(dir / "SCENE.GEO", std::vector<uint8_t>(LIKE_SIDECAR.begin(), LIKE_SIDECAR.end()));
    write_file(dir / "PART.DAT", image(4, 5));
    const RunOutcome run = run_convert({"export", "PART.DAT", "part.tif", "--like", "SCENE.DAT"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              "sparn-convert: PART.DAT: is 5 x 4 pixels and SCENE.DAT 10 x 8, so its place is not the one of "
              "SCENE.DAT; --like-offset X Y and --like-sample P L say where a part or sample of it lies\n");
    EXPECT_FALSE(fs::exists(dir / "part.tif"));
}

// As export finds L7.DAT for L7, --like finds the image it is like.
TEST(ExportLike, FindsTheImageItIsLikeWithoutItsExtension) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    write_file(dir / "SCENE.DAT", image(8, 10));
    write_file(dir / "SCENE.GEO", std::vector<uint8_t>(LIKE_SIDECAR.begin(), LIKE_SIDECAR.end()));
    write_file(dir / "COPY.DAT", image(8, 10));
    const RunOutcome run = run_convert({"export", "COPY.DAT", "copy.tif", "--like", "SCENE"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    ReadRaster copy;
    ASSERT_TRUE(read_raster(dir / "copy.tif", copy));
    EXPECT_EQ(copy.geotransform, std::optional(std::array<double, 6>{1000, 10, 0, 2000, 0, -10}));
}

struct PartCase {
    const char* name;
    std::vector<std::string> options;
    std::array<double, 6> geotransform;
};

std::string case_name(const testing::TestParamInfo<PartCase>& info) {
    return info.param.name;
}

const PartCase PART_CASES[] = {
    {"SameSize", {}, {1000, 10, 0, 2000, 0, -10}},
    // From pixel 3, line 2: the corner moves by 3 and 2 pixels of 10.
    {"Offset", {"--like-offset", "3", "2"}, {1030, 10, 0, 1980, 0, -10}},
    // Every 2nd pixel and 3rd line from the first: blocks of 2 x 3 centred on
    // the pixels taken, their corner half a pixel left and a line up.
    {"Sample", {"--like-sample", "2", "3"}, {995, 20, 0, 2010, 0, -30}},
    {"OffsetAndSample", {"--like-offset", "3", "2", "--like-sample", "2", "3"}, {1025, 20, 0, 1990, 0, -30}},
};

class ExportLikePart : public testing::TestWithParam<PartCase> {};

TEST_P(ExportLikePart, PutsThePartWhereTheOptionsSay) {
    const PartCase& c = GetParam();
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    write_file(dir / "SCENE.DAT", image(8, 10));
    write_file(dir / "SCENE.GEO", std::vector<uint8_t>(LIKE_SIDECAR.begin(), LIKE_SIDECAR.end()));
    const bool same_size = c.options.empty();
    write_file(dir / "PART.DAT", same_size ? image(8, 10) : image(2, 4));
    std::vector<std::string> args{"export", "PART.DAT", "part.tif", "--like", "SCENE.DAT"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunOutcome run = run_convert(args, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    ReadRaster part;
    ASSERT_TRUE(read_raster(dir / "part.tif", part));
    EXPECT_EQ(part.geotransform, std::optional(c.geotransform));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportLikePart, testing::ValuesIn(PART_CASES), case_name);

TEST(ExportLike, RefusesAPartOptionWithoutItsNumbers) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    const RunOutcome run =
        run_convert({"export", "PART.DAT", "part.tif", "--like", "SCENE.DAT", "--like-sample", "0", "2"}, dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')),
              "sparn-convert: --like-sample takes a pixel and a line sample from 1");
}

}  // namespace
}  // namespace hosttools_test
