// The sidecar NAME.GEO: written, read back to the last bit, refused when broken.
#include "hosttools/georeferencing.h"

#include <gtest/gtest.h>

namespace hosttools {
namespace {

// The doubles must come back equal, not merely close, or a georeferencing would drift with each
// pass through a sidecar.
TEST(Sidecar, ReadsBackWhatItWroteToTheLastBit) {
    Georeferencing written;
    written.has_geotransform = true;
    // 1e-300 needs an exponent, and -29.999999999999996, the double next to -30, needs all 17
    // significant digits.
    written.geotransform = {0.1, 1e-300, -0.0, 5e15 + 0.5, 1.0 / 3.0, -29.999999999999996};
    written.spatial_reference = "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\"]]";
    const std::string text = format_sidecar(written, "SCENE.DAT");
    EXPECT_TRUE(text.starts_with("# The georeferencing of SCENE.DAT, kept by sparn-convert.\n")) << text;

    Georeferencing read;
    std::string reason;
    ASSERT_TRUE(parse_sidecar(text, read, reason)) << reason;
    EXPECT_TRUE(read.has_geotransform);
    EXPECT_EQ(read.geotransform, written.geotransform);
    EXPECT_EQ(read.spatial_reference, written.spatial_reference);
}

// Also shows that a carriage return before the line break does not become part of the spatial
// reference and that empty lines are passed over.
TEST(Sidecar, MayHoldOnlyASpatialReference) {
    Georeferencing read;
    std::string reason;
    ASSERT_TRUE(parse_sidecar("srs LOCAL_CS[\"here\"]\r\n\n", read, reason)) << reason;
    EXPECT_FALSE(read.has_geotransform);
    EXPECT_EQ(read.spatial_reference, "LOCAL_CS[\"here\"]");
}

TEST(Sidecar, RefusesWhatItDoesNotWrite) {
    const std::pair<const char*, const char*> cases[] = {
        {"geotransform 1 2 3 4 5\n", "line 1: geotransform needs six numbers"},
        {"# c\ngeotransform 1 2 3 4 5 6 7\n", "line 2: geotransform needs six numbers"},
        {"geotransform 1 2 3 4 5 x\n", "line 1: geotransform needs six numbers"},
        {"geotransform 1 2 3 4 5 nan\n", "line 1: geotransform needs six numbers"},
        {"srs\n", "line 1: neither \"geotransform\" nor \"srs\""},
        {"\n\nworld 1 2\n", "line 3: neither \"geotransform\" nor \"srs\""},
    };
    for (const auto& [text, want] : cases) {
        Georeferencing read;
        std::string reason;
        EXPECT_FALSE(parse_sidecar(text, read, reason)) << text;
        EXPECT_EQ(reason, want) << text;
    }
}

// The extension is lower case only if the image's is entirely so; the mixed ".Dat" gives ".GEO".
TEST(Sidecar, LiesBesideTheImageInItsLetterCase) {
    EXPECT_EQ(sidecar_path("dir/SCENE.DAT"), "dir/SCENE.GEO");
    EXPECT_EQ(sidecar_path("scene.dat"), "scene.geo");
    EXPECT_EQ(sidecar_path("Scene.Dat"), "Scene.GEO");
}

TEST(ForWindow, MovesTheCornerAndWidensThePixelsBySample) {
    Georeferencing whole;
    whole.has_geotransform = true;
    whole.geotransform = {1000, 10, 1, 2000, 2, -10};
    const Georeferencing part = for_window(whole, 5, 7, 3);
    EXPECT_EQ(part.geotransform, (std::array<double, 6>{1000 + 50 + 7, 30, 3, 2000 + 10 - 70, 6, -30}));
}

}  // namespace
}  // namespace hosttools
