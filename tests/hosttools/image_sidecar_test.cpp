// The sidecar NAME.GEO: written, read back to the last bit, refused when broken.
#include "hosttools/files/image_sidecar.h"

#include <gtest/gtest.h>

namespace hosttools {
namespace {

// Formats a full sidecar, parses the text again and compares the fields with ==, without
// tolerance, so a number printed with too few digits fails.
TEST(Sidecar, ReadsBackWhatItWroteToTheLastBit) {
    ImageSidecar written;
    written.place.has_geotransform = true;
    // The last number is the double next to -30: printed with 16 significant digits it would come
    // back as -30, so 17 are needed. 0.1 and 1/3 have no exact binary form, and 1e-300 needs an
    // exponent.
    written.place.geotransform = {0.1, 1e-300, -0.0, 5e15 + 0.5, 1.0 / 3.0, -29.999999999999996};
    written.place.spatial_reference = "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\"]]";
    // Zero is a real no-data value here and must not be taken for "none given"; the optional keeps
    // the two apart.
    written.no_data = 0;
    written.has_units = true;
    written.scale = 3.9370078740157481;
    written.offset = -100.1 / 3.0;
    written.colour_table = "COVER.VGA";
    written.exact_colours = {{0, 0, 0, 255}, {34, 139, 34, 128}, {255, 250, 205, 0}};
    const std::string text = format_sidecar(written, "SCENE.DAT", "sparn-convert");
    EXPECT_TRUE(text.starts_with("# The georeferencing of SCENE.DAT, kept by sparn-convert.\n")) << text;

    ImageSidecar read;
    std::string reason;
    ASSERT_TRUE(parse_sidecar(text, read, reason)) << reason;
    EXPECT_TRUE(read.place.has_geotransform);
    EXPECT_EQ(read.place.geotransform, written.place.geotransform);
    EXPECT_EQ(read.place.spatial_reference, written.place.spatial_reference);
    EXPECT_EQ(read.no_data, std::optional<int>(0));
    EXPECT_TRUE(read.has_units);
    EXPECT_EQ(read.scale, written.scale);
    EXPECT_EQ(read.offset, written.offset);
    EXPECT_EQ(read.colour_table, "COVER.VGA");
    EXPECT_EQ(read.exact_colours, written.exact_colours);
    // Checks the written form itself, since a round trip would also pass if writer and parser
    // swapped the channels alike. The order is red, green, blue, alpha: {34, 139, 34, 128} becomes
    // 228B2280.
    EXPECT_NE(text.find("\ncolourtable 000000FF 228B2280 FFFACD00\n"), std::string::npos) << text;
}

TEST(Sidecar, MayHoldOnlyPartOfWhatItCanHold) {
    ImageSidecar read;
    std::string reason;
    // Carriage returns and blank lines are accepted, and the \r must not end up in the spatial
    // reference.
    ASSERT_TRUE(parse_sidecar("srs LOCAL_CS[\"here\"]\r\n\n", read, reason)) << reason;
    EXPECT_FALSE(read.place.has_geotransform);
    EXPECT_EQ(read.place.spatial_reference, "LOCAL_CS[\"here\"]");
    EXPECT_FALSE(read.no_data);
    EXPECT_FALSE(read.has_units);
    // An offset alone keeps the scale of 1.
    ASSERT_TRUE(parse_sidecar("offset -5\nnodata 255\n", read, reason)) << reason;
    EXPECT_TRUE(read.has_units);
    EXPECT_EQ(read.scale, 1);
    EXPECT_EQ(read.offset, -5);
    EXPECT_EQ(read.no_data, std::optional<int>(255));
}

TEST(Sidecar, RefusesWhatItDoesNotWrite) {
    // Answers an unknown keyword, and also "srs" with nothing behind it.
    const std::string other =
        "none of geotransform, srs, nodata, scale, offset, colours (a file name beside the image), colourtable, "
        "class";
    const std::string table = "colourtable needs up to 256 entries of eight hex digits (RRGGBBAA)";
    const std::pair<const char*, std::string> cases[] = {
        {"geotransform 1 2 3 4 5\n", "line 1: geotransform needs six numbers"},
        {"# c\ngeotransform 1 2 3 4 5 6 7\n", "line 2: geotransform needs six numbers"},
        {"geotransform 1 2 3 4 5 x\n", "line 1: geotransform needs six numbers"},
        {"geotransform 1 2 3 4 5 nan\n", "line 1: geotransform needs six numbers"},
        {"nodata 256\n", "line 1: nodata needs a pixel value from 0 to 255"},
        {"nodata 1.5\n", "line 1: nodata needs a pixel value from 0 to 255"},
        {"nodata -9999\n", "line 1: nodata needs a pixel value from 0 to 255"},
        {"scale\n", "line 1: scale needs a number"},
        {"offset 1 2\n", "line 1: offset needs a number"},
        {"colourtable\n", "line 1: " + table},
        {"colourtable 0000FF\n", "line 1: " + table},
        {"colourtable 0000FFGG\n", "line 1: " + table},
        {"srs\n", "line 1: " + other},
        {"colours ../elsewhere/X.VGA\n", "line 1: colours needs the name of a file beside the image"},
        {"\n\nworld 1 2\n", "line 3: " + other},
    };
    for (const auto& [text, want] : cases) {
        // Fresh objects for each text, so the reason compared below cannot be left over from the
        // case before.
        ImageSidecar read;
        std::string reason;
        EXPECT_FALSE(parse_sidecar(text, read, reason)) << text;
        EXPECT_EQ(reason, want) << text;
    }
}

TEST(Sidecar, LiesBesideTheImageInItsLetterCase) {
    EXPECT_EQ(sidecar_path("dir/SCENE.DAT"), "dir/SCENE.GEO");
    EXPECT_EQ(sidecar_path("scene.dat"), "scene.geo");
    EXPECT_EQ(sidecar_path("Scene.Dat"), "Scene.GEO");
}

TEST(ForWindow, MovesTheCornerAndWidensThePixelsBySample) {
    Georeferencing whole;
    whole.has_geotransform = true;
    // In GDAL's order: corner x, x per column, x per line, corner y, y per column, y per line.
    // Both cross terms are non-zero, so a corner moved along one axis only would show.
    whole.geotransform = {1000, 10, 1, 2000, 2, -10};
    const Georeferencing part = for_window(whole, 5, 7, 3);
    EXPECT_EQ(part.geotransform, (std::array<double, 6>{1000 + 50 + 7, 30, 3, 2000 + 10 - 70, 6, -30}));
}

}  // namespace
}  // namespace hosttools
