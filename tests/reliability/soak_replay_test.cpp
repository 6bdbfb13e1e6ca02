// The shrunk scripts of failed soak sessions, replayed in a folder like the
// soak's: the sample scenes and one broken file of each kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "reliability/launcher.h"
#include "reliability/scratch_folder.h"
#include "support/image_file.h"

namespace {

using reliability::Bytes;

Bytes image_header(int lines, int length, bool signature) {
    constexpr std::array<uint8_t, 4> WRONG_SIGNATURE{0x19, 0xF2, 0x18, 0xFA};
    return test_support::image_file({.lines = lines,
                                     .line_length = length,
                                     .signature = signature ? test_support::IMAGE_FILE_SIGNATURE : WRONG_SIGNATURE});
}

Bytes with_zeros(Bytes bytes, size_t count) {
    bytes.resize(bytes.size() + count, 0);
    return bytes;
}

// The same broken files as tools/soak.py puts beside the samples.
void write_broken_files() {
    const std::string no_data = "    0   10   10    0\r\nits data file is missing\r\n";
    reliability::write_file("SHORT.DAT", with_zeros(image_header(100, 100, true), 300));
    reliability::write_file("BADSIG.DAT", with_zeros(image_header(10, 10, false), 100));
    reliability::write_file("LONGLINE.DAT", with_zeros(image_header(10, 4097, true), 4097));
    reliability::write_file("NEGLINES.DAT", image_header(-5, 20, true));
    reliability::write_file("EMPTYHDR.HDR", {});
    reliability::write_file("EMPTYHDR.DAT", Bytes(100, 0));
    reliability::write_file("ODDLUT.STR", Bytes(255, 0));
    reliability::write_file("ODDPAL.PAL", Bytes(21, 0));
    reliability::write_file("NODATA.HDR", Bytes(no_data.begin(), no_data.end()));
}

TEST(SoakFixtures, EveryKeptScriptEndsWellUnderBothAdapters) {
    const std::filesystem::path fixtures = std::filesystem::path(SPARN_TEST_DATA_DIR) / "soak_fixtures";
    const std::filesystem::path samples = std::filesystem::path(SPARN_BUILD_DATA_DIR).parent_path() / "samples";
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        if (entry.path().extension() != ".keys") continue;
        std::ifstream in(entry.path());
        std::stringstream script;
        script << in.rdbuf();
        for (const char* adapter : {"vga", "ega"}) {
            SCOPED_TRACE(entry.path().filename().string() + " on " + adapter);
            reliability::ScratchFolder folder;
            std::filesystem::copy(samples, folder.path(), std::filesystem::copy_options::recursive);
            write_broken_files();
            reliability::LaunchResult result;
            reliability::launch_headless(folder.path(), script.str(), {"--adapter", adapter}, std::nullopt, result);
            EXPECT_TRUE(result.exit_status == 0 || result.exit_status == 3) << result.exit_status << result.console;
            EXPECT_EQ(result.console.find("Sanitizer"), std::string::npos) << result.console;
            EXPECT_EQ(result.console.find("runtime error:"), std::string::npos) << result.console;
        }
    }
}

}  // namespace
