// A second process that shares the output folder, as another user of it
// could, swaps links in while the tools write: every private folder it sees
// is moved aside and a link to a victim folder put under its name, and the
// output's own name is made a link to a victim file again and again. The
// victims never change, and a run either puts its own complete output in
// place or ends with a write error.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "convert_support.h"

namespace hosttools_test {
namespace {

constexpr const char* VICTIM_TEXT = "the victim's own words\n";

// The child swaps for at most this long, whatever happens to its parent.
constexpr auto SWAPPER_SECONDS = std::chrono::seconds(120);

class Swapper {
public:
    // With folders false only the output's name is swapped.
    Swapper(const fs::path& folder, const fs::path& victim_file, const fs::path& victim_folder, bool folders) {
        int ends[2];
        if (::pipe(ends) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ends[0]);
            swap_until_stopped(folder, victim_file, victim_folder, folders, ends[1]);
            ::_exit(0);
        }
        ::close(ends[1]);
        counted_ = ends[0];
    }
    ~Swapper() { stop(); }
    Swapper(const Swapper&) = delete;
    Swapper& operator=(const Swapper&) = delete;

    // Stops the child; the number of private folders it swapped.
    int stop() {
        if (child_ > 0) {
            ::kill(child_, SIGTERM);
            ::waitpid(child_, nullptr, 0);
            child_ = -1;
            char byte = 0;
            while (::read(counted_, &byte, 1) == 1) ++swaps_;
            ::close(counted_);
        }
        return swaps_;
    }

private:
    static void swap_until_stopped(const fs::path& folder, const fs::path& victim_file, const fs::path& victim_folder,
                                   bool folders, int counted) {
        const auto end = std::chrono::steady_clock::now() + SWAPPER_SECONDS;
        const std::string out = (folder / "o.tif").string();
        const std::string link = (folder / "link.tmp").string();
        while (std::chrono::steady_clock::now() < end) {
            ::symlink(victim_file.c_str(), link.c_str());
            ::rename(link.c_str(), out.c_str());
            if (!folders) continue;
            DIR* listing = ::opendir(folder.c_str());
            if (listing == nullptr) continue;
            while (const dirent* entry = ::readdir(listing)) {
                const std::string name = entry->d_name;
                if (!name.starts_with("~sparn~") || name.ends_with(".taken")) continue;
                const std::string path = (folder / name).string();
                if (::rename(path.c_str(), (path + ".taken").c_str()) == 0 &&
                    ::symlink(victim_folder.c_str(), path.c_str()) == 0 && ::write(counted, "s", 1) == 1)
                    continue;
            }
            ::closedir(listing);
        }
    }

    pid_t child_ = -1;
    int counted_ = -1;
    int swaps_ = 0;
};

RasterPlan tile_scene() {
    RasterPlan plan = raster(16, 16, "Byte");
    for (int i = 0; i < 256; ++i) plan.values.push_back((i * 29) % 256);
    return plan;
}

struct RaceCase {
    const char* name;
    std::vector<std::string> args;  // the tool first, the output o.tif last
    bool folders;                   // the private folders are swapped too
    int rounds;
};

class OutputRace : public testing::TestWithParam<RaceCase> {};

TEST_P(OutputRace, NoSwappedLinkIsWrittenThroughOrPutInPlace) {
    const RaceCase& c = GetParam();
    ScratchDirectory dir;
    const fs::path shared = dir / "shared";
    const fs::path victims = dir / "victims";
    fs::create_directories(shared);
    fs::create_directories(victims / "folder");
    write_file(victims / "victim.txt", std::vector<uint8_t>(VICTIM_TEXT, VICTIM_TEXT + std::strlen(VICTIM_TEXT)));
    ASSERT_TRUE(make_raster(dir / "tile16.tif", tile_scene()));
    std::vector<uint8_t> values(256);
    for (int i = 0; i < 256; ++i) values[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    write_file(dir / "TILE.DAT", dat_bytes(16, 16, "tile", values));

    const std::string tool = c.args.front();
    const std::vector<std::string> args(c.args.begin() + 1, c.args.end());
    Swapper swapper(shared, victims / "victim.txt", victims / "folder", c.folders);
    int placed = 0;
    int refused = 0;
    for (int round = 0; round < c.rounds; ++round) {
        const RunOutcome run = run_program(tool == "filter" ? SPARN_FILTER : SPARN_CONVERT, args, dir.path());
        ASSERT_TRUE(run.status == 0 || run.status == 1) << run.output;
        if (run.status == 0) {
            ++placed;
        } else {
            ++refused;
            EXPECT_NE(run.output.find("cannot"), std::string::npos) << run.output;
        }
        ASSERT_EQ(read_file(victims / "victim.txt"), VICTIM_TEXT) << "round " << round;
        ASSERT_TRUE(test_support::directory_names(victims / "folder").empty()) << "round " << round;
    }
    const int swaps = swapper.stop();
    if (c.folders) {
        EXPECT_GT(swaps, 0) << "the swapper never caught a private folder: the race was not run";
    } else {
        // A link under the output's name is replaced, never followed.
        EXPECT_EQ(placed, c.rounds);
    }
    // What stands under the output's name is the swapper's link or a whole raster of the tool's.
    if (!fs::is_symlink(shared / "o.tif") && fs::exists(shared / "o.tif")) {
        ReadRaster written;
        EXPECT_TRUE(read_raster(shared / "o.tif", written));
    }
    std::printf("%s: %d rounds, %d outputs placed, %d write errors, %d private folders swapped\n", c.name, c.rounds,
                placed, refused, swaps);
}

const RaceCase RACES[] = {
    {"FilterFolders", {"filter", "median", "tile16.tif", "shared/o.tif"}, true, 100},
    {"ExportFolders", {"convert", "export", "TILE.DAT", "shared/o.tif"}, true, 100},
    {"FilterOutputName", {"filter", "median", "tile16.tif", "shared/o.tif"}, false, 100},
    {"ExportOutputName", {"convert", "export", "TILE.DAT", "shared/o.tif"}, false, 100},
};

INSTANTIATE_TEST_SUITE_P(Tools, OutputRace, testing::ValuesIn(RACES),
                         [](const testing::TestParamInfo<RaceCase>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace hosttools_test
