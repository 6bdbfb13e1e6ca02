// The shrunk scripts of failed soak sessions, replayed in a folder like the
// soak's: the sample scenes and one broken file of each kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "reliability/launcher.h"
#include "reliability/scratch_folder.h"
#include "support/image_file.h"

namespace {

using reliability::Bytes;

// The false case picks four other signature bytes but leaves the line count and length as asked,
// so a file can be wrong in its signature alone. No pixels are passed in; callers add the data
// bytes with with_zeros.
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

// The same broken files as tools/soak.py puts beside the samples: all 19 that
// its routes name.
void write_broken_files() {
    const auto text = [](std::string_view t) { return Bytes(t.begin(), t.end()); };
    // The header promises 100 * 100 = 10,000 bytes of image, and 300 follow.
    reliability::write_file("SHORT.DAT", with_zeros(image_header(100, 100, true), 300));
    // The 10 * 10 = 100 bytes match the header, which leaves the signature as the one fault.
    reliability::write_file("BADSIG.DAT", with_zeros(image_header(10, 10, false), 100));
    // Ten lines of 4,097 would need 40,970 bytes; the data holds a single line.
    reliability::write_file("LONGLINE.DAT", with_zeros(image_header(10, 4097, true), 4097));
    reliability::write_file("NEGLINES.DAT", image_header(-5, 20, true));
    reliability::write_file("EMPTYHDR.HDR", {});
    reliability::write_file("EMPTYHDR.DAT", Bytes(100, 0));
    reliability::write_file("ODDLUT.STR", Bytes(255, 0));
    reliability::write_file("ODDPAL.PAL", Bytes(21, 0));
    reliability::write_file("NODATA.HDR", text("    0   10   10    0\r\nits data file is missing\r\n"));
    reliability::write_file("BADVGA.VGA", Bytes(1000, 0));    // not 1,024 bytes
    reliability::write_file("BIGVGA.VGA", Bytes(1024, 255));  // components above 63
    // Nothing is cut short here: 256 lines of 511 take exactly the 130,816 bytes that follow.
    // CUT2ND.DAT is the opposite case, with 1,000 bytes where 256 * 512 = 131,072 are promised.
    reliability::write_file("BAD2ND.DAT", with_zeros(image_header(256, 511, true), 511 * 256));
    reliability::write_file("CUT2ND.DAT", with_zeros(image_header(256, 512, true), 1000));
    // The data beside it is a full 200 * 320 = 64,000 bytes, so only the header's "1x" is at
    // fault.
    reliability::write_file("BADHDR.HDR", text("  1x  200  320    0\r\nnot four numbers\r\n"));
    reliability::write_file("BADHDR.DAT", Bytes(64000, 0));
    // 199 * 320 is 63,680, so the 64,000 bytes of data are one line more than the header states.
    reliability::write_file("MISMATCH.HDR", text("    1  199  320    0\r\none line fewer than OLDFMT\r\n"));
    reliability::write_file("MISMATCH.DAT", Bytes(64000, 0));
    reliability::write_file("OLDFMT2.HDR", text("    1  200  320    0\r\nOLDFMT's header, data cut short\r\n"));
    reliability::write_file("OLDFMT2.DAT", Bytes(3000, 0));
}

// Every file below folder (skipping skipped) with its size and time of change.
std::map<std::string, std::string> files_below(const std::filesystem::path& folder,
                                               const std::filesystem::path& skipped = {}) {
    // Keyed by relative path and sorted, so two listings of an unchanged folder compare equal with
    // a plain ==.
    std::map<std::string, std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // The paths met here are built from folder, so skipped must be spelled from the same
        // folder to match. Without disable_recursion_pending, continue would leave out the
        // folder's own entry but still walk into it.
        if (!skipped.empty() && it->path() == skipped) {
            it.disable_recursion_pending();
            continue;
        }
        // Folders are listed too, so a new empty folder shows up as a difference.
        std::string facts = it->is_regular_file() ? std::to_string(it->file_size()) : "folder";
        facts += " " + std::to_string(std::filesystem::last_write_time(it->path(), error).time_since_epoch().count());
        files[std::filesystem::relative(it->path(), folder).string()] = facts;
    }
    return files;
}

TEST(SoakFixtures, EveryKeptScriptEndsWellUnderBothAdapters) {
    const std::filesystem::path fixtures = std::filesystem::path(SPARN_TEST_DATA_DIR) / "soak_fixtures";
    const std::filesystem::path samples = std::filesystem::path(SPARN_BUILD_DATA_DIR).parent_path() / "samples";
    // Taken once, before the first session, and compared after the last: the data directory is
    // shared by all the runs, while each run gets a drive of its own.
    const auto data_before = files_below(SPARN_BUILD_DATA_DIR);
    int scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
        if (entry.path().extension() != ".keys") continue;
        ++scripts;
        std::ifstream in(entry.path());
        std::stringstream script;
        script << in.rdbuf();
        for (const char* adapter : {"vga", "ega"}) {
            SCOPED_TRACE(entry.path().filename().string() + " on " + adapter);
            // The session's drive, and beside it files that no session may touch.
            reliability::ScratchFolder scratch;
            const std::filesystem::path drive = scratch.path() / "drive";
            std::filesystem::create_directories(scratch.path() / "outside");
            reliability::write_file(scratch.path() / "outside" / "KEPT.DAT", reliability::embedded_image(3, 4, 'k'));
            reliability::write_file(scratch.path() / "LANDRED.DAT", reliability::embedded_image(2, 2, 'r'));
            std::filesystem::copy(samples, drive, std::filesystem::copy_options::recursive);
            // write_broken_files uses bare file names, so the drive must be the current folder
            // while it runs.
            std::filesystem::current_path(drive);
            write_broken_files();
            std::filesystem::current_path(scratch.path());
            // Both listings come after the last setup write and before the launch, so a difference
            // can only come from the session.
            const auto outside_before = files_below(scratch.path(), drive);
            const auto drive_before = files_below(drive);

            reliability::LaunchResult result;
            reliability::launch_headless(drive, script.str(), {"--adapter", adapter}, std::nullopt, result);
            // 3 is also what the start folder and token flood tests expect of a session whose
            // script has run out of keys.
            EXPECT_TRUE(result.exit_status == 0 || result.exit_status == 3) << result.exit_status << result.console;
            // The sanitizers' reports are looked for in the text as well, because the undefined
            // behaviour sanitizer by default prints "runtime error:" and lets the program go on to
            // a normal exit status.
            EXPECT_EQ(result.console.find("Sanitizer"), std::string::npos) << result.console;
            EXPECT_EQ(result.console.find("runtime error:"), std::string::npos) << result.console;

            EXPECT_EQ(files_below(scratch.path(), drive), outside_before) << "a file outside the drive changed";
            const auto drive_after = files_below(drive);
            // Inside the drive only the names must survive; sizes and times may change, since a
            // session may save over a file.
            for (const auto& [name, facts] : drive_before) {
                if (name != "keys.txt") {
                    EXPECT_TRUE(drive_after.contains(name)) << name << " was lost";
                }
            }
            // The search covers the whole relative path, so a file inside a leftover ~sparn~
            // folder is reported as well.
            for (const auto& [name, facts] : drive_after) {
                EXPECT_EQ(name.find("~sparn~"), std::string::npos) << name << " was left behind";
            }
        }
    }
    EXPECT_EQ(files_below(SPARN_BUILD_DATA_DIR), data_before) << "the data directory changed";
    // With no .keys file the loop would check nothing and the test would pass.
    EXPECT_GT(scripts, 0) << "no script to replay";
}

}  // namespace
