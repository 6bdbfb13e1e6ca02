// Inputs kept as text: hex bytes with '#' comments that say what each once broke
// or which edge it stands for. The tests replay them and make fuzz starts from them.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_targets.h"

namespace fuzz {

Bytes read_hex_fixture(const std::filesystem::path& path);

// The .hex files of folder/<target>, by file name, sorted; none when it has no such folder.
std::vector<std::pair<std::string, Bytes>> hex_fixtures_of(const std::filesystem::path& folder,
                                                           std::string_view target);

}  // namespace fuzz
