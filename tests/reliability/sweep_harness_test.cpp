// The sweep's harness itself: a path whose writes go around the DOS's
// injection point, or that makes no call at all, must fail the sweep instead
// of passing with fewer cases or none.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "reliability/sweep.h"

namespace {

using pc::FileOperation;
using reliability::OPEN_OUTPUT;
using reliability::Run;
using reliability::SweepPath;
using reliability::WRITE_ERROR;

std::string completed(Run&, const fuzz::LoadSnapshot&) {
    return {};
}

// Saves its file with the host's own streams, as a writer that forgot the DOS would.
const std::vector<SweepPath> WRITES_AROUND_THE_DOS{
    {"a save around the DOS",
     [] {},
     "",
     [](Run&) { std::ofstream("OUT.DAT") << "bytes"; },
     6,
     "",
     completed,
     {{FileOperation::CREATE, 1, OPEN_OUTPUT}, {FileOperation::WRITE, 1, WRITE_ERROR}}},
};

const std::vector<SweepPath> STATES_NOTHING{
    {"a path that does nothing", [] {}, "", [](Run&) {}, 6, "", completed, {}},
};

// The failures the sweep reports for paths, caught instead of failing the test.
std::string sweep_failures(const std::vector<SweepPath>& paths) {
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        reliability::sweep(paths);
    }
    std::string messages;
    for (int i = 0; i < results.size(); ++i) messages += std::string(results.GetTestPartResult(i).message()) + "\n";
    return messages;
}

TEST(SweepHarness, APathThatWritesAroundTheInjectionPointFails) {
    const std::string failures = sweep_failures(WRITES_AROUND_THE_DOS);
    for (const char* said : {"makes no file operation the DOS counts", "never reaches call 1 of create (0 made)",
                             "never reaches call 1 of write (0 made)"}) {
        EXPECT_NE(failures.find(said), std::string::npos) << said << " is not among:\n" << failures;
    }
}

TEST(SweepHarness, APathThatStatesAndMakesNoCallFails) {
    const std::string failures = sweep_failures(STATES_NOTHING);
    for (const char* said : {"makes no file operation the DOS counts", "states no operation it must reach"}) {
        EXPECT_NE(failures.find(said), std::string::npos) << said << " is not among:\n" << failures;
    }
}

}  // namespace
