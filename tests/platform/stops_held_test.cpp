// A stop signal that comes while a save holds the stops waits for the hold to
// end: what the save does meanwhile is done, and then the session ends with
// 128 + the signal, as it does without a hold.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/termination_cleanup.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using test_support::ScratchDirectory;

// The child's status after it is signalled and then, held or not, writes done.
int signalled_child(const fs::path& done, bool held) {
    const pid_t child = ::fork();
    if (child == 0) {
        pc::install_termination_cleanup();
        {
            std::optional<pc::StopsHeld> hold;
            if (held) hold.emplace();
            ::raise(SIGTERM);
            std::ofstream(done) << "done";
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(StopsHeld, AStopWaitsForTheHoldAndThenEndsTheSession) {
    const ScratchDirectory dir(ScratchDirectory::Current::STAY);
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "not held");
        const fs::path done = dir / (held ? "held.txt" : "free.txt");
        const int status = signalled_child(done, held);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
        EXPECT_EQ(fs::exists(done), held);
    }
}

}  // namespace
