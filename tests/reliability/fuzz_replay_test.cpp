// The fuzz targets' bodies over their seed corpus and over their fixtures: every
// input that ever broke one and a few edges of each (data/fuzz_fixtures/
// <target>/<name>.hex, hex bytes with '#' comments saying what each is). A
// replay, not a fuzz run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fuzz_targets.h"
#include "hex_fixtures.h"

namespace fuzz {
// Names the target in test output instead of its bytes.
void PrintTo(const FuzzTarget& target, std::ostream* out) {
    *out << target.name;
}
}  // namespace fuzz

namespace {

class FuzzReplay : public ::testing::TestWithParam<fuzz::FuzzTarget> {};

TEST_P(FuzzReplay, SeedsKeepEveryInvariant) {
    const fuzz::FuzzTarget& target = GetParam();
    int n = 0;
    for (const fuzz::Bytes& seed : target.seeds()) {
        ++n;
        EXPECT_EQ(target.run(seed), "") << "seed " << n;
    }
}

TEST_P(FuzzReplay, FixturesKeepEveryInvariant) {
    const fuzz::FuzzTarget& target = GetParam();
    const auto fixtures =
        fuzz::hex_fixtures_of(std::filesystem::path(SPARN_TEST_DATA_DIR) / "fuzz_fixtures", target.name);
    // Every target has fixtures of its own: a missing folder is not a passing replay.
    EXPECT_FALSE(fixtures.empty()) << "no fixtures for " << target.name;
    for (const auto& [name, bytes] : fixtures) EXPECT_EQ(target.run(bytes), "") << name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::FUZZ_TARGETS),
                         [](const auto& target_info) { return std::string(target_info.param.name); });

}  // namespace
