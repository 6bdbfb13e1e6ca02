// "Save image." over an image file that has a sidecar: the sidecar beside the
// saved file always describes the image saved, never the one it replaced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert_support.h"

namespace hosttools_test {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* OLD_PLACE =
    "# The georeferencing of SUB.DAT, kept by sparn-convert.\n"
    "geotransform 500000 30 0 4600000 0 -30\n"
    "nodata 0\n";

RunOutcome run_keys(const ScratchDirectory& dir, const std::string& keys) {
    write_file(dir / "keys.txt", Bytes(keys.begin(), keys.end()));
    return run_program(SPARN_BINARY, {"--headless", "--keys", "keys.txt", "--data", SPARN_BUILD_DATA_DIR}, dir.path());
}

// An image whose file had no sidecar saved over SUB.DAT: SUB.GEO would put it
// in the old image's place, and an export would carry that without a word.
TEST(WorkbenchStalePlace, AnImageWithoutAPlaceTakesAwayTheSidecarOfTheFileItReplaces) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    fs::copy_file(fs::path(SPARN_SAMPLES_DIR) / "LANDRED.DAT", dir / "LANDRED.DAT");
    write_file(dir / "SUB.DAT", dat_bytes(2, 3, "an earlier image", Bytes(6, 7)));
    write_file(dir / "SUB.GEO", Bytes(OLD_PLACE, OLD_PLACE + std::string(OLD_PLACE).size()));
    const RunOutcome saved = run_keys(dir, "<Space> <Enter> LANDRED <Enter> <Enter> <Right> <Enter> SUB <Enter> y\n");
    ASSERT_EQ(saved.status, 3) << saved.output;
    DatFile sub;
    ASSERT_TRUE(read_dat(dir / "SUB.DAT", sub));
    EXPECT_EQ(sub.lines, 256);  // LANDRED's, saved over the earlier image
    EXPECT_FALSE(fs::exists(dir / "SUB.GEO"));

    // So the export gives it no place rather than the earlier image's.
    const RunOutcome exported = run_convert({"export", "SUB.DAT", "sub.tif"}, dir.path());
    ASSERT_EQ(exported.status, 0) << exported.output;
    ReadRaster out;
    ASSERT_TRUE(read_raster(dir / "sub.tif", out));
    EXPECT_FALSE(out.geotransform.has_value());
}

// An image with a place replaces the old sidecar with its own.
TEST(WorkbenchStalePlace, AnImageWithAPlaceReplacesTheSidecarWithItsOwn) {
    ScratchDirectory dir(ScratchDirectory::Current::STAY);
    fs::copy_file(fs::path(SPARN_SAMPLES_DIR) / "LANDNIR.DAT", dir / "LANDNIR.DAT");
    const std::string nir_place = "geotransform 100 10 0 200 0 -10\n";
    write_file(dir / "LANDNIR.GEO", Bytes(nir_place.begin(), nir_place.end()));
    write_file(dir / "SUB.DAT", dat_bytes(2, 3, "an earlier image", Bytes(6, 7)));
    write_file(dir / "SUB.GEO", Bytes(OLD_PLACE, OLD_PLACE + std::string(OLD_PLACE).size()));
    const RunOutcome saved = run_keys(dir, "<Space> <Enter> LANDNIR <Enter> <Enter> <Right> <Enter> SUB <Enter> y\n");
    ASSERT_EQ(saved.status, 3) << saved.output;
    EXPECT_EQ(read_file(dir / "SUB.GEO"),
              "# The georeferencing of SUB.DAT, kept by sparn's \"Save image.\".\n" + nir_place);
}

}  // namespace
}  // namespace hosttools_test
