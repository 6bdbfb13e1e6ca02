// A folder another user can write into: a second process attacks every name
// the DOS makes there the moment it appears, renaming a link of its own (to a
// victim file) over a temporary file's name, or exchanging one with the name of
// the private folder the temporary lies in. The DOS writes through the
// descriptors it made, so the victim is never written; and no link ever takes
// the target's place: the new file is put in place from its folder, whatever
// name that folder has by then, and the link is left to whoever put it there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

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

// Removes what the swapper left: links under temporary names, and the links
// and the folders it moved aside under .swap names.
void remove_swapped_links(const fs::path& folder) {
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if ((name.starts_with("~sparn~") && fs::is_symlink(entry.symlink_status())) || name.starts_with(".swap"))
            left.push_back(entry.path());
    }
    for (const fs::path& path : left) fs::remove_all(path);
}

// Whether a private folder's name (~sparn~ without an extension) now holds a link.
bool folder_name_swapped(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("~sparn~") && name.find('.') == std::string::npos &&
            fs::is_symlink(entry.symlink_status()))
            return true;
    }
    return false;
}

// Waits a little for the swapper to have put its link under a private folder's name.
bool swapped_within_a_moment(const fs::path& folder) {
    for (int i = 0; i < 2'000; ++i) {
        if (folder_name_swapped(folder)) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return false;
}

// A private folder of the DOS's own still under its name: one it failed to remove.
bool holds_private_folder(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("~sparn~") && !fs::is_symlink(entry.symlink_status()))
            return true;
    }
    return false;
}

TEST(LinkSwap, ASwappedNameNeverTakesTheTargetsPlace) {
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
    // Rounds that waited and saw the folder's name swapped, or whose folder was taken.
    int swapper_acted = 0;
    for (int round = 1; round <= ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Bytes before = reliability::read_file(drive / "OUT.DAT");
        std::string temporary;
        pc::DosFile file;
        // The swapper may take a new folder's name before the DOS opens it, every
        // time it tries: that save is refused and nothing is touched.
        const pc::DosError created = dos.create_temporary_beside("A:OUT.DAT", temporary, file);
        if (created != pc::DosError::NONE) {
            ++refused;
            ++swapper_acted;
            ASSERT_EQ(created, pc::DosError::IO_ERROR);
            ASSERT_EQ(reliability::read_file(drive / "OUT.DAT"), before);
            ASSERT_EQ(reliability::read_file(victim), VICTIM);
            remove_swapped_links(drive);
            continue;
        }
        const Bytes mine = text_bytes("round " + std::to_string(round));
        ASSERT_EQ(file.write(mine), pc::DosError::NONE);
        ASSERT_EQ(file.close(), pc::DosError::NONE);
        // Every other round gives the swapper time to act before the rename;
        // the others race it.
        const bool seen_swapped = round % 2 == 0 && swapped_within_a_moment(drive);
        if (seen_swapped) ++swapper_acted;
        const pc::DosError renamed = dos.rename(temporary, "A:OUT.DAT");

        ASSERT_FALSE(fs::is_symlink(fs::symlink_status(drive / "OUT.DAT"))) << "a swapped-in link took OUT.DAT's place";
        const Bytes now = reliability::read_file(drive / "OUT.DAT");
        if (renamed == pc::DosError::NONE) {
            ASSERT_EQ(now, mine);
        } else {
            ++refused;
            ASSERT_EQ(renamed, pc::DosError::IO_ERROR);
            ASSERT_EQ(now, before) << "the old file was lost";
            ASSERT_EQ(dos.remove(temporary), pc::DosError::NONE);
        }
        // The folder moved aside held the new file: nothing stopped the save.
        if (seen_swapped) {
            ASSERT_EQ(renamed, pc::DosError::NONE);
        }
        ASSERT_EQ(reliability::read_file(victim), VICTIM);
        // Whatever name the private folder had is the swapper's now: none of the DOS's stays.
        ASSERT_FALSE(holds_private_folder(drive));
        remove_swapped_links(drive);
    }
    EXPECT_GT(swapper_acted, ROUNDS / 4) << "the swapper hardly ever acted: the test proves little";
    std::cout << "link swaps against the DOS: " << ROUNDS << " rounds, " << swapper.swaps() << " links swapped in, "
              << refused << " saves refused, none renamed into place\n";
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
        // A folder whose name was taken before it was opened ends the save before it writes.
        const std::string end = dump_text(session / "end.txt");
        const bool write_error = end.find("Write error - file not saved !") != std::string::npos ||
                                 end.find("open output file error") != std::string::npos;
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
              << " links swapped in, " << refused << " saves refused keeping the old file\n";
    EXPECT_GT(swapper.swaps(), 0) << "the swapper never acted: the test proves nothing";
}

}  // namespace
