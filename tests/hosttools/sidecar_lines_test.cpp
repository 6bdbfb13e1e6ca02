// A sidecar line that names a companion file (its palette file, its mask) names
// a file beside the image; anything else is refused with its line, before a
// file is read, so that no sidecar leads the tools into a folder or out of one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert_support.h"
#include "formats/geo_sidecar.h"

namespace hosttools_test {
namespace {

TEST(SidecarLines, ACompanionIsAFileBesideTheImage) {
    const std::pair<const char*, const char*> cases[] = {
        {"colours ..\n", "line 1: colours needs the name of a file beside the image"},
        {"# kept\ncolours .\n", "line 2: colours needs the name of a file beside the image"},
        {"colours\n", "line 1: colours needs the name of a file beside the image"},
        {"colours /etc/passwd\n", "line 1: colours needs the name of a file beside the image"},
        {"nodata 0\nmask ..\n", "line 2: mask needs the name of a file beside the image"},
        {"mask sub/NAME.MSK\n", "line 1: mask needs the name of a file beside the image"},
    };
    for (const auto& [text, message] : cases) {
        formats::GeoSidecar read;
        std::string reason;
        EXPECT_FALSE(formats::parse_geo_sidecar(text, read, reason)) << text;
        EXPECT_EQ(reason, message) << text;
    }
    formats::GeoSidecar read;
    std::string reason;
    ASSERT_TRUE(formats::parse_geo_sidecar("colours ..RAINBOW.VGA\n", read, reason)) << reason;
    EXPECT_EQ(read.colour_table, "..RAINBOW.VGA");
}

TEST(SidecarLines, AnExportWhoseSidecarNamesAFolderSaysWhichLine) {
    ScratchDirectory dir;
    write_file(dir / "TEST.DAT", dat_bytes(2, 3, "t", {1, 2, 3, 4, 5, 6}));
    const std::string sidecar = "# a test\ncolours ..\n";
    write_file(dir / "TEST.GEO", std::vector<uint8_t>(sidecar.begin(), sidecar.end()));
    const RunOutcome run = run_convert({"export", "TEST.DAT", "o.tif"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "sparn-convert: TEST.GEO: line 2: colours needs the name of a file beside the image\n");
    EXPECT_FALSE(fs::exists(dir / "o.tif"));
}

}  // namespace
}  // namespace hosttools_test
