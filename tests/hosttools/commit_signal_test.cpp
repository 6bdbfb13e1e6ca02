// Several outputs put in place as one (an image with its header, and a sidecar
// of its own) while a stop signal arrives at each of their renames in turn: the
// program still ends with 128 + the signal, but only once the set is whole, so
// that it leaves every new file in place or, when a later rename fails, every
// old one back, and never its private folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "hostfs/output_faults.h"
#include "hostfs/private_output.h"
#include "hostfs/signal_cleanup.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using hostfs::OutputStep;
using test_support::ScratchDirectory;

struct Arrival {
    const char* where;
    OutputStep step;  // the rename the signal arrives at
    int nth;
    std::optional<OutputStep> failing;  // a rename after it that fails
    int failing_nth;
    bool new_set;  // what the folder must hold afterwards
};

// The renames of the set, in order: OUT.HDR (a companion), OUT.DAT, then OUT.GEO.
const Arrival ARRIVALS[] = {
    {"at the header, the first rename", OutputStep::RENAME_COMPANION, 1, std::nullopt, 0, true},
    {"at the image, the second rename", OutputStep::RENAME, 1, std::nullopt, 0, true},
    {"at the sidecar, the last rename", OutputStep::RENAME, 2, std::nullopt, 0, true},
    {"at the header, and the sidecar's rename fails", OutputStep::RENAME_COMPANION, 1, OutputStep::RENAME, 2, false},
    {"at the image, and the sidecar's rename fails", OutputStep::RENAME, 1, OutputStep::RENAME, 2, false},
};

const char* const NAMES[] = {"OUT.DAT", "OUT.HDR", "OUT.GEO"};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool write_text(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

// The child's side: both outputs written and committed together. Only a
// signal delivered before the end makes its status other than 0.
[[noreturn]] void commit_the_set(const fs::path& folder, const Arrival& arrival) {
    hostfs::install_signal_cleanup();
    hostfs::reset_output_faults();
    hostfs::on_output_step(arrival.step, arrival.nth, [] { ::raise(SIGTERM); });
    if (arrival.failing) hostfs::fail_output_step(*arrival.failing, arrival.failing_nth);
    hostfs::PrivateOutput image;
    hostfs::PrivateOutput sidecar;
    std::string reason;
    if (!image.begin((folder / "OUT.DAT").string()).ok() || !sidecar.begin((folder / "OUT.GEO").string()).ok())
        ::_exit(120);
    for (hostfs::PrivateOutput* output : {&image, &sidecar}) {
        const int fd = output->create_file(reason);
        const std::string text = "new " + fs::path(output->target()).filename().string();
        if (fd < 0 || !hostfs::write_fully(fd, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())))
            ::_exit(121);
        ::close(fd);
    }
    if (!write_text(fs::path(image.path()).parent_path() / "OUT.HDR", "new OUT.HDR")) ::_exit(122);
    hostfs::PrivateOutput* const set[] = {&image, &sidecar};
    (void)hostfs::commit_together(set);
    ::_exit(0);
}

TEST(CommitSignal, AStopSignalAtAnyRenameOfTheSetLeavesTheWholeSet) {
    for (const Arrival& arrival : ARRIVALS) {
        SCOPED_TRACE(arrival.where);
        ScratchDirectory scratch(ScratchDirectory::Current::STAY);
        for (const char* name : NAMES) ASSERT_TRUE(write_text(scratch / name, std::string("old ") + name));

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) commit_the_set(scratch.path(), arrival);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the signal killed the program without its cleanup";
        EXPECT_EQ(WEXITSTATUS(status), 143) << "the signal was not delivered, or the set could not be written";

        for (const char* name : NAMES) {
            EXPECT_EQ(read_text(scratch / name), std::string(arrival.new_set ? "new " : "old ") + name) << name;
        }
        EXPECT_EQ(scratch.names(), (std::vector<std::string>{"OUT.DAT", "OUT.GEO", "OUT.HDR"}))
            << "a private folder stayed behind";
    }
}

}  // namespace
