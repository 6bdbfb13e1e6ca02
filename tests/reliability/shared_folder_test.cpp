// Sessions that save into one folder: every temporary file is created
// exclusively in a folder of its own, so two sessions never write into one file
// and a link planted under a temporary name is never followed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "reliability/launcher.h"
#include "reliability/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using reliability::Bytes;

// An embedded-header file of lines x pixels; pixel (l, p) is seed + l * 7 + p * 3,
// so that files of different seeds differ in every line.
Bytes image_file(int lines, int pixels, int seed) {
    Bytes bytes(512, static_cast<uint8_t>('a' + seed % 26));
    const uint8_t start[] = {0x19,
                             0xF2,
                             0x18,
                             0xFB,
                             static_cast<uint8_t>(lines & 0xFF),
                             static_cast<uint8_t>(lines >> 8),
                             static_cast<uint8_t>(pixels & 0xFF),
                             static_cast<uint8_t>(pixels >> 8),
                             0};
    std::copy(std::begin(start), std::end(start), bytes.begin());
    for (int l = 0; l < lines; ++l) {
        for (int p = 0; p < pixels; ++p) bytes.push_back(static_cast<uint8_t>(seed + l * 7 + p * 3));
    }
    return bytes;
}

// Loads NAME from the session's own folder and saves it as target, then the script ends.
std::string load_and_save(const std::string& name, const std::string& target) {
    return "<Space> <Enter> " + name + " <Enter> <Enter> <Right> <Enter> " + target + " <Enter>";
}

bool holds_temporary_file(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find("~sparn~") != std::string::npos) return true;
    }
    return false;
}

TEST(SharedFolder, TwoSessionsSavingIntoOneFolderEachWriteTheirOwnWholeFile) {
    reliability::ScratchFolder scratch;
    const fs::path shared = scratch.path() / "shared";
    const fs::path red_session = scratch.path() / "red";
    const fs::path nir_session = scratch.path() / "nir";
    for (const fs::path& folder : {shared, red_session, nir_session}) fs::create_directory(folder);
    // The largest image the store holds, so that the two saves overlap.
    const Bytes red = image_file(256, 512, 1);
    const Bytes nir = image_file(256, 512, 100);
    reliability::write_file(red_session / "LANDRED.DAT", red);
    reliability::write_file(nir_session / "LANDNIR.DAT", nir);
    const std::vector<std::string> options{"--drive", "A=" + shared.string()};

    constexpr int ROUNDS = 40;
    for (int round = 0; round < ROUNDS; ++round) {
        reliability::LaunchResult red_result;
        reliability::LaunchResult nir_result;
        std::thread red_run([&] {
            reliability::launch_headless(red_session, load_and_save("LANDRED", "A:A"), options, std::nullopt,
                                         red_result);
        });
        reliability::launch_headless(nir_session, load_and_save("LANDNIR", "A:B"), options, std::nullopt, nir_result);
        red_run.join();
        ASSERT_EQ(red_result.exit_status, 3) << red_result.console;
        ASSERT_EQ(nir_result.exit_status, 3) << nir_result.console;
        ASSERT_EQ(reliability::read_file(shared / "A.DAT"), red) << "round " << round;
        ASSERT_EQ(reliability::read_file(shared / "B.DAT"), nir) << "round " << round;
        ASSERT_FALSE(holds_temporary_file(shared)) << "round " << round;
        fs::remove(shared / "A.DAT");
        fs::remove(shared / "B.DAT");
    }
}

TEST(SharedFolder, ALinkPlantedUnderATemporaryNameIsNotFollowed) {
    reliability::ScratchFolder scratch;
    const fs::path drive = scratch.path() / "drive";
    const fs::path session = scratch.path() / "session";
    fs::create_directory(drive);
    fs::create_directory(session);
    const fs::path outside = scratch.path() / "outside.dat";
    fs::create_symlink(outside, drive / "~sparn~1.tmp");  // dangling, pointing out of the drive
    const Bytes image = image_file(20, 30, 5);
    reliability::write_file(session / "SCENE.DAT", image);

    reliability::LaunchResult result;
    reliability::launch_headless(session, load_and_save("SCENE", "A:SAVED"), {"--drive", "A=" + drive.string()},
                                 std::nullopt, result);
    ASSERT_EQ(result.exit_status, 3) << result.console;
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::is_symlink(drive / "SAVED.DAT"));
    EXPECT_EQ(reliability::read_file(drive / "SAVED.DAT"), image);
    // The link is someone else's: it stays as it was, and nothing else of the save does.
    EXPECT_TRUE(fs::is_symlink(drive / "~sparn~1.tmp"));
    EXPECT_EQ(std::distance(fs::directory_iterator(drive), fs::directory_iterator()), 2);
}

}  // namespace
