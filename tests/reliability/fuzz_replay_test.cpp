// The fuzz targets' bodies over their seed corpus and over every input that
// ever broke one (data/fuzz_fixtures/<target>/<name>.hex, hex bytes with
// '#' comments saying what it broke). A replay, not a fuzz run.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_targets.h"

namespace fuzz {
// Names the target in test output instead of its bytes.
void PrintTo(const FuzzTarget& target, std::ostream* out) {
    *out << target.name;
}
}  // namespace fuzz

namespace {

fuzz::Bytes read_hex_fixture(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::string digits;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        for (char c : line) {
            if (std::isxdigit(static_cast<unsigned char>(c))) digits.push_back(c);
        }
    }
    fuzz::Bytes bytes;
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::FuzzTarget> {};

TEST_P(FuzzReplay, SeedsKeepEveryInvariant) {
    const fuzz::FuzzTarget& target = GetParam();
    int n = 0;
    for (const fuzz::Bytes& seed : target.seeds()) {
        ++n;
        EXPECT_EQ(target.run(seed), "") << "seed " << n;
    }
}

TEST_P(FuzzReplay, FixturesThatOnceBrokeItKeepEveryInvariant) {
    const fuzz::FuzzTarget& target = GetParam();
    const std::filesystem::path folder =
        std::filesystem::path(SPARN_TEST_DATA_DIR) / "fuzz_fixtures" / std::string(target.name);
    if (!std::filesystem::exists(folder)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".hex") continue;
        EXPECT_EQ(target.run(read_hex_fixture(entry.path())), "") << entry.path().filename();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::FUZZ_TARGETS),
                         [](const auto& target_info) { return std::string(target_info.param.name); });

}  // namespace
