// Writes every target's seed corpus below a folder: FOLDER/<target>/seed_<n>.
// The corpus is made by the build, so no binary file lives in the repository.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz_targets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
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
    }
    return 0;
}
