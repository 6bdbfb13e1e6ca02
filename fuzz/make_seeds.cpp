// Writes every target's seed corpus below a folder: FOLDER/<target>/seed_<n>,
// and the fixtures the tests replay as FOLDER/<target>/fixture_<name>. The
// corpus is made by the build, so no binary file lives in the repository.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz_targets.h"
#include "hex_fixtures.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER [FIXTURES]\n");
        return 2;
    }
    for (const fuzz::FuzzTarget& target : fuzz::FUZZ_TARGETS) {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / std::string(target.name);
        std::filesystem::create_directories(folder);
        int n = 0;
        for (const auto& seed : target.seeds()) {
            std::ofstream out(folder / ("seed_" + std::to_string(++n)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
        }
        if (argc < 3) continue;
        for (const auto& [name, bytes] : fuzz::hex_fixtures_of(argv[2], target.name)) {
            std::ofstream out(folder / ("fixture_" + std::filesystem::path(name).stem().string()), std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
    return 0;
}
