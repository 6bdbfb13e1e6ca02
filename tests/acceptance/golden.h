// Golden screens. A run's text dump is compared with tests/acceptance/golden/NAME.txt
// and its picture with NAME.png there. On a mismatch the test prints a readable
// diff and writes the actual file beside the expected one as NAME.actual.txt or
// NAME.actual.png.
//
// Expected files change only on purpose: run the acceptance tests with
// SPARN_REBASELINE=1 in the environment and every compared expected file is
// rewritten from the actual run (the comparison then passes); commit them in a
// commit of their own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string_view>

#include "harness.h"

namespace acceptance {

std::filesystem::path golden_directory();
// SPARN_REBASELINE=1: the golden files are rewritten from the run instead of
// compared with it; SPARN_REBASELINE_NAME then limits that to the one of that name.
bool rebaselining(std::string_view name);

testing::AssertionResult matches_golden_dump(std::string_view name, const RunResult& run);
// png: the launcher's picture file as written; compared by decoded pixels.
testing::AssertionResult matches_golden_picture(std::string_view name, std::span<const uint8_t> png);

// The differing lines of two texts, as "-" expected and "+" actual lines with their numbers.
std::string line_diff(std::string_view expected, std::string_view actual);

}  // namespace acceptance
