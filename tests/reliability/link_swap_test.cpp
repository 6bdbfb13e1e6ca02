// A folder another user can write into: a second process renames a link of
// its own (to a victim file) over every temporary file the moment it appears.
// The DOS writes through the descriptor it made, so the victim is never
// written; and the swapped-in name never takes the target's place: the rename
// fails, the old file stays, and the link is left to whoever put it there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "platform/dos.h"
#include "reliability/launcher.h"
#include "reliability/link_swapper.h"
#include "reliability/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using reliability::Bytes;

const Bytes VICTIM{'t', 'h', 'e', ' ', 'u', 's', 'e', 'r', '\'', 's', ' ', 'n', 'o', 't', 'e', 's'};

Bytes text_bytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Removes the links the swapper left under temporary names.
void remove_swapped_links(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("~sparn~") && fs::is_symlink(entry.symlink_status())) {
            fs::remove(entry.path());
        }
    }
}

// Waits a little for the swapper to have put its link under name.
bool swapped_within_a_moment(const fs::path& name) {
    for (int i = 0; i < 2'000; ++i) {
        if (fs::is_symlink(fs::symlink_status(name))) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return false;
}

TEST(LinkSwap, ASwappedTemporaryNameIsNeverRenamedIntoPlace) {
    reliability::ScratchFolder scratch;
    const fs::path drive = scratch.path() / "drive";
    fs::create_directory(drive);
    const fs::path victim = scratch.path() / "victim.txt";
    reliability::write_file(victim, VICTIM);
    reliability::write_file(drive / "OUT.DAT", text_bytes("round 0"));
    pc::Dos dos;
    dos.map_drive('A', drive.string());
    reliability::LinkSwapper swapper(drive, victim);
    ASSERT_TRUE(swapper.running());

    constexpr int ROUNDS = 400;
    int refused = 0;
    int waited_and_swapped = 0;
    for (int round = 1; round <= ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Bytes before = reliability::read_file(drive / "OUT.DAT");
        std::string temporary;
        pc::DosFile file;
        ASSERT_EQ(dos.create_temporary_beside("A:OUT.DAT", temporary, file), pc::DosError::NONE);
        const Bytes mine = text_bytes("round " + std::to_string(round));
        ASSERT_EQ(file.write(mine), pc::DosError::NONE);
        ASSERT_EQ(file.close(), pc::DosError::NONE);
        // Every other round gives the swapper time to act before the rename;
        // the others race it.
        const fs::path temporary_path = drive / temporary.substr(2);
        const bool seen_swapped = round % 2 == 0 && swapped_within_a_moment(temporary_path);
        if (seen_swapped) ++waited_and_swapped;
        const pc::DosError renamed = dos.rename(temporary, "A:OUT.DAT");

        ASSERT_FALSE(fs::is_symlink(fs::symlink_status(drive / "OUT.DAT"))) << "a swapped-in link took OUT.DAT's place";
        const Bytes now = reliability::read_file(drive / "OUT.DAT");
        if (renamed == pc::DosError::NONE) {
            ASSERT_FALSE(seen_swapped) << "a name seen swapped was renamed";
            ASSERT_EQ(now, mine);
        } else {
            ++refused;
            ASSERT_EQ(renamed, pc::DosError::IO_ERROR);
            ASSERT_EQ(now, before) << "the old file was lost";
            ASSERT_EQ(dos.remove(temporary), pc::DosError::NONE);
            // The link is someone else's: the remove leaves it.
            if (seen_swapped) {
                ASSERT_TRUE(fs::is_symlink(fs::symlink_status(temporary_path)));
            }
        }
        ASSERT_EQ(reliability::read_file(victim), VICTIM);
        remove_swapped_links(drive);
    }
    EXPECT_GT(waited_and_swapped, ROUNDS / 4) << "the swapper hardly ever acted: the test proves little";
    std::cout << "link swaps against the DOS: " << ROUNDS << " rounds, " << swapper.swaps() << " links swapped in, "
              << refused << " renames refused, none renamed into place\n";
}

// An embedded-header image of 20 lines of 30 pixels.
Bytes scene() {
    Bytes bytes(512, 's');
    const uint8_t start[] = {0x19, 0xF2, 0x18, 0xFB, 20, 0, 30, 0, 0};
    std::copy(std::begin(start), std::end(start), bytes.begin());
    for (int i = 0; i < 20 * 30; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
    return bytes;
}

std::string dump_text(const fs::path& dump) {
    const Bytes bytes = reliability::read_file(dump);
    return std::string(bytes.begin(), bytes.end());
}

TEST(LinkSwap, WorkbenchSavesIntoAnAttackedFolderKeepTheOldFileOrPlaceTheirOwn) {
    reliability::ScratchFolder scratch;
    const fs::path drive = scratch.path() / "drive";
    const fs::path session = scratch.path() / "session";
    fs::create_directory(drive);
    fs::create_directory(session);
    const fs::path victim = scratch.path() / "victim.txt";
    reliability::write_file(victim, VICTIM);
    const Bytes image = scene();
    reliability::write_file(session / "SCENE.DAT", image);
    const Bytes old_output = text_bytes("the old output");
    reliability::LinkSwapper swapper(drive, victim);
    ASSERT_TRUE(swapper.running());
    // Loads SCENE and saves it over A:OUT, answering y to the question.
    const std::string script = "<Space> <Enter> SCENE <Enter> <Enter> <Right> <Enter> A:OUT <Enter> y";

    constexpr int ROUNDS = 100;
    int refused = 0;
    for (int round = 1; round <= ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        reliability::write_file(drive / "OUT.DAT", old_output);
        reliability::LaunchResult result;
        reliability::launch_headless(session, script, {"--drive", "A=" + drive.string(), "--dump", "end.txt"},
                                     std::nullopt, result);
        ASSERT_EQ(result.exit_status, 3) << result.console;
        ASSERT_FALSE(fs::is_symlink(fs::symlink_status(drive / "OUT.DAT"))) << "a swapped-in link took OUT.DAT's place";
        const bool write_error =
            dump_text(session / "end.txt").find("Write error - file not saved !") != std::string::npos;
        const Bytes now = reliability::read_file(drive / "OUT.DAT");
        if (write_error) {
            ++refused;
            ASSERT_EQ(now, old_output) << "the save failed and lost the old file";
        } else {
            ASSERT_EQ(now, image) << "the save said nothing and did not save";
        }
        ASSERT_EQ(reliability::read_file(victim), VICTIM);
        remove_swapped_links(drive);
    }
    std::cout << "link swaps against workbench saves: " << ROUNDS << " rounds, " << swapper.swaps()
              << " links swapped in, " << refused << " saves ended as write errors keeping the old file\n";
    EXPECT_GT(swapper.swaps(), 0) << "the swapper never acted: the test proves nothing";
}

}  // namespace
