// The one signal cleanup of the tools and the workbench's DOS: a stop signal
// removes the temporary files still remembered, keeps the ones forgotten, and
// ends the program with 128 + the signal.
#include "hostfs/signal_cleanup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using test_support::ScratchDirectory;

struct StopCase {
    int signal_number;
    int status;
};

// The child remembers three files by path (one of them twice), forgets one by
// its path, and is stopped by the signal.
TEST(SignalCleanup, AStopSignalRemovesWhatIsRememberedAndKeepsWhatIsForgotten) {
    for (const StopCase stop : {StopCase{SIGTERM, 143}, StopCase{SIGINT, 130}, StopCase{SIGHUP, 129}}) {
        SCOPED_TRACE(stop.signal_number);
        ScratchDirectory scratch(ScratchDirectory::Current::STAY);
        const std::string kept = (scratch / "kept.tmp").string();
        const std::string twice = (scratch / "twice.tmp").string();
        const std::string removed = (scratch / "removed.tmp").string();
        for (const std::string& path : {kept, twice, removed}) test_support::write_file(path, {1, 2, 3});

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            hostfs::install_signal_cleanup();
            if (hostfs::remember_temporary_file(kept) < 0 || hostfs::remember_temporary_file(twice) < 0 ||
                hostfs::remember_temporary_file(twice) < 0 || hostfs::remember_temporary_file(removed) < 0)
                ::_exit(120);
            // Forgetting a name forgets every slot that holds it, and no other.
            hostfs::forget_temporary_file(twice);
            hostfs::forget_temporary_file(kept);
            hostfs::forget_temporary_file((scratch / "never.tmp").string());
            ::raise(stop.signal_number);
            ::_exit(121);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), stop.status);
        EXPECT_TRUE(fs::exists(kept));
        EXPECT_TRUE(fs::exists(twice));
        EXPECT_FALSE(fs::exists(removed));
    }
}

// The slots are few and fixed, for the handlers' sake: the ninth file finds
// none, and one forgotten gives its slot back.
TEST(SignalCleanup, TheSlotsRunOutAndComeBack) {
    ScratchDirectory scratch(ScratchDirectory::Current::STAY);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int third = -1;
        for (int i = 0; i < 8; ++i) {
            const int slot = hostfs::remember_temporary_file((scratch / ("f" + std::to_string(i))).string());
            if (slot < 0) ::_exit(120);
            if (i == 3) third = slot;
        }
        if (hostfs::remember_temporary_file((scratch / "ninth").string()) != -1) ::_exit(121);
        hostfs::forget_temporary_file((scratch / "f3").string());
        if (hostfs::remember_temporary_file((scratch / "ninth").string()) != third) ::_exit(122);
        if (hostfs::remember_temporary_file(std::string(5'000, 'x')) != -1) ::_exit(123);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
