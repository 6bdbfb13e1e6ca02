// The scene tools under limits on their address space and on their threads:
// whatever the limit, a run either writes its output or ends with one line and
// status 1, never an abort, and leaves no private folder behind and the old
// output as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "convert_support.h"

namespace hosttools_test {
namespace {

constexpr const char* OLD_OUTPUT = "the old output\n";

// The address sanitizer reserves far more address space than any of these limits leaves.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UNDER_ADDRESS_SANITIZER = true;
#else
constexpr bool UNDER_ADDRESS_SANITIZER = false;
#endif

RasterPlan real_scene() {
    RasterPlan plan = raster(600, 400, "Float64");
    for (int i = 0; i < 600 * 400; ++i) plan.values.push_back((i % 997) / 997.0);
    return plan;
}

// Runs command (a shell line) in directory; the shell gives the limit.
RunOutcome run_limited(const std::string& command, const fs::path& directory) {
    return run_program("/bin/bash", {"-c", command}, directory);
}

void expect_whole_or_one_line(const RunOutcome& run, const ScratchDirectory& dir, const std::string& what) {
    EXPECT_TRUE(run.status == 0 || run.status == 1) << what << ": status " << run.status << "\n" << run.output;
    const auto names = dir.names();
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("~sparn~"); }))
        << what << ": " << testing::PrintToString(names);
    if (run.status == 1) {
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << what << ": " << run.output;
        EXPECT_EQ(read_file(dir / "o.tif"), OLD_OUTPUT) << what;
    } else if (run.status == 0) {
        ReadRaster written;
        EXPECT_TRUE(read_raster(dir / "o.tif", written)) << what;
    }
}

TEST(ToolLimits, UnderAnAddressSpaceLimitAToolEndsWholeOrWithOneLine) {
    if (UNDER_ADDRESS_SANITIZER) GTEST_SKIP() << "the address sanitizer cannot start under an address-space limit";
    ScratchDirectory dir;
    ASSERT_TRUE(make_raster(dir / "in.tif", real_scene()));
    const std::string filter = std::string(SPARN_FILTER) + " median --threads 64 --scale 0 1 in.tif o.tif";
    const std::string calc = std::string(SPARN_CALC) + " ndvi --threads 64 --scale 0 1 in.tif in.tif o.tif";
    // From where the program barely loads to where it has room.
    for (const int kib : {200000, 230000, 260000, 300000, 400000, 800000}) {
        for (const std::string& command : {filter, calc}) {
            write_file(dir / "o.tif", std::vector<uint8_t>(OLD_OUTPUT, OLD_OUTPUT + std::strlen(OLD_OUTPUT)));
            const std::string line = "ulimit -v " + std::to_string(kib) + " && exec " + command;
            const RunOutcome run = run_limited(line, dir.path());
            // The loader itself may find no room for a library (127): that is before the tool runs.
            if (run.status == 127) continue;
            expect_whole_or_one_line(run, dir, line);
        }
    }
}

// A user who may start no more threads: the tool computes on its own thread.
TEST(ToolLimits, WithoutThreadsAToolComputesOnItsOwn) {
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "needs root and setpriv to run the tool as a user with a limit on processes";
    ScratchDirectory dir;
    fs::permissions(dir.path(), fs::perms::all);
    ASSERT_TRUE(make_raster(dir / "in.tif", real_scene()));
    write_file(dir / "o.tif", std::vector<uint8_t>(OLD_OUTPUT, OLD_OUTPUT + std::strlen(OLD_OUTPUT)));
    fs::permissions(dir / "o.tif", fs::perms::all);
    // The leak checker needs a thread of its own at exit, which the limit refuses.
    const std::string line =
        "export ASAN_OPTIONS=detect_leaks=0 && ulimit -u 1 && exec /usr/bin/setpriv --reuid=65534 --regid=65534 "
        "--clear-groups " +
        std::string(SPARN_FILTER) + " median --threads 8 --scale 0 1 in.tif o.tif";
    const RunOutcome run = run_limited(line, dir.path());
    EXPECT_EQ(run.status, 0) << run.output;
    expect_whole_or_one_line(run, dir, line);
}

}  // namespace
}  // namespace hosttools_test
