/*
 * Compares a run's screen dump and picture with stored golden files and, where they differ, builds
 * a message that shows where. Both checks take the same path: name the expected and actual files,
 * rewrite the expected one and succeed when rebaselining, otherwise read it and compare. A missing
 * or differing golden file makes them write the actual one beside it, and a match deletes an
 * actual file left by an earlier run. Dumps are compared byte for byte, pictures by size and
 * decoded pixels.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "golden.h"

namespace acceptance {
namespace {

namespace fs = std::filesystem;

// Limits the differing lines that line_diff prints; each takes three lines of output, so a report
// stays within about 120 lines.
constexpr int MAX_DIFF_LINES = 40;

// A final newline ends the last line and adds no empty one: "a\nb\n" gives two lines, and an empty
// text gives none.
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Binary mode keeps line ends as stored, which the exact comparison of dumps needs. When the file
// cannot be opened, out is left as it was.
bool read_bytes(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Replaces an existing file but does not create its directory, which is why rebaselining calls
// create_directories first.
bool write_bytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The dump's rows 6-30 are the screen text and 32-56 its attributes; naming
// them makes a diff readable without counting.
std::string dump_line_name(size_t index) {
    // index counts from 0: index 8 is "text row 3" and index 32 is "attr row 1". The head and the
    // two section titles (indexes 4 and 30) fall through to a line number counted from 1.
    if (index >= 5 && index < 30) return "text row " + std::to_string(index - 5);
    if (index >= 31 && index < 56) return "attr row " + std::to_string(index - 31);
    return "line " + std::to_string(index + 1);
}

}  // namespace

fs::path golden_directory() {
    // Takes the sibling of the data directory: /t/data gives /t/golden. The macro must not end in
    // a slash, as parent_path would then strip only the slash.
    return fs::path(SPARN_TEST_DATA_DIR).parent_path() / "golden";
}

bool rebaselining(std::string_view name) {
    const char* value = std::getenv("SPARN_REBASELINE");
    // Just the exact value 1 turns rewriting on; "true" or "yes" leaves the comparison in force.
    if (value == nullptr || std::string_view(value) != "1") return false;
    const char* only = std::getenv("SPARN_REBASELINE_NAME");
    // An unset or empty name filter selects every golden file. The name has no extension, so it
    // covers both a dump and a picture called by it.
    return only == nullptr || *only == '\0' || name == only;
}

// Pairs lines by position and does not realign them, which suits a dump where each line stands for
// a fixed screen row. Equal texts give an empty string.
std::string line_diff(std::string_view expected, std::string_view actual) {
    const auto want = split_lines(expected);
    const auto got = split_lines(actual);
    std::ostringstream out;
    int shown = 0;
    for (size_t i = 0; i < std::max(want.size(), got.size()) && shown < MAX_DIFF_LINES; ++i) {
        // A null pointer marks a text that has already ended; its side is printed as "(none)".
        const std::string* w = i < want.size() ? &want[i] : nullptr;
        const std::string* g = i < got.size() ? &got[i] : nullptr;
        if (w && g && *w == *g) continue;
        out << dump_line_name(i) << ":\n";
        out << "  - " << (w ? *w : "(none)") << "\n";
        out << "  + " << (g ? *g : "(none)") << "\n";
        ++shown;
    }
    if (shown == MAX_DIFF_LINES) out << "  ... more lines differ\n";
    return out.str();
}

testing::AssertionResult matches_golden_dump(std::string_view name, const RunResult& run) {
    const fs::path expected_path = golden_directory() / (std::string(name) + ".txt");
    const fs::path actual_path = golden_directory() / (std::string(name) + ".actual.txt");
    if (rebaselining(name)) {
        fs::create_directories(golden_directory());
        if (!write_bytes(expected_path, run.dump_text)) {
            return testing::AssertionFailure() << "cannot rewrite " << expected_path;
        }
        // With an error_code, remove reports trouble there instead of throwing, so a leftover file
        // that cannot be deleted does not fail the test.
        std::error_code ignored;
        fs::remove(actual_path, ignored);
        return testing::AssertionSuccess();
    }
    std::string expected;
    if (!read_bytes(expected_path, expected)) {
        write_bytes(actual_path, run.dump_text);
        return testing::AssertionFailure() << "no golden screen " << expected_path << "; the actual one is in "
                                           << actual_path << " (SPARN_REBASELINE=1 accepts it)";
    }
    if (expected == run.dump_text) {
        std::error_code ignored;
        fs::remove(actual_path, ignored);
        return testing::AssertionSuccess();
    }
    write_bytes(actual_path, run.dump_text);
    return testing::AssertionFailure() << "screen " << name << " differs from " << expected_path << " (actual in "
                                       << actual_path << "):\n"
                                       << line_diff(expected, run.dump_text);
}

testing::AssertionResult matches_golden_picture(std::string_view name, std::span<const uint8_t> png) {
    const fs::path expected_path = golden_directory() / (std::string(name) + ".png");
    const fs::path actual_path = golden_directory() / (std::string(name) + ".actual.png");
    const std::string_view png_bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (rebaselining(name)) {
        fs::create_directories(golden_directory());
        if (!write_bytes(expected_path, png_bytes))
            return testing::AssertionFailure() << "cannot rewrite " << expected_path;
        std::error_code ignored;
        fs::remove(actual_path, ignored);
        return testing::AssertionSuccess();
    }
    // Decoding first lets a golden file packed with other row filters or compression still match,
    // as long as its pixels are the same.
    Picture actual;
    std::string error;
    if (!decode_png(png, actual, error)) return testing::AssertionFailure() << "actual picture: " << error;
    std::string expected_bytes;
    if (!read_bytes(expected_path, expected_bytes)) {
        write_bytes(actual_path, png_bytes);
        return testing::AssertionFailure() << "no golden picture " << expected_path << "; the actual one is in "
                                           << actual_path << " (SPARN_REBASELINE=1 accepts it)";
    }
    Picture expected;
    const std::span<const uint8_t> expected_span(reinterpret_cast<const uint8_t*>(expected_bytes.data()),
                                                 expected_bytes.size());
    if (!decode_png(expected_span, expected, error)) return testing::AssertionFailure() << "golden picture: " << error;

    std::ostringstream report;
    // Pictures of different sizes are not compared by pixel, since the loops run over the actual
    // size and would ask the expected picture for pixels it lacks.
    if (expected.width_px != actual.width_px || expected.height_px != actual.height_px) {
        report << "size " << actual.width_px << "x" << actual.height_px << ", expected " << expected.width_px << "x"
               << expected.height_px;
    } else {
        int differing = 0;
        // The box starts inside out, so the first differing pixel sets all four edges. Differences
        // at (10, 5) and (3, 8) give columns 3-10 and rows 5-8.
        int left = actual.width_px, top = actual.height_px, right = -1, bottom = -1;
        std::string first;
        for (int y = 0; y < actual.height_px; ++y) {
            for (int x = 0; x < actual.width_px; ++x) {
                if (actual.at(x, y) == expected.at(x, y)) continue;
                // Pixels are visited row by row, so the one reported first is the leftmost in the
                // topmost differing row.
                if (differing++ == 0) {
                    const auto a = actual.at(x, y);
                    const auto e = expected.at(x, y);
                    first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(a[0]) +
                            "," + std::to_string(a[1]) + "," + std::to_string(a[2]) + " instead of " +
                            std::to_string(e[0]) + "," + std::to_string(e[1]) + "," + std::to_string(e[2]);
                }
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (differing == 0) {
            std::error_code ignored;
            fs::remove(actual_path, ignored);
            return testing::AssertionSuccess();
        }
        report << differing << " pixels differ in columns " << left << "-" << right << ", rows " << top << "-" << bottom
               << " (0-based); " << first;
    }
    write_bytes(actual_path, png_bytes);
    return testing::AssertionFailure() << "picture " << name << " differs from " << expected_path << " (actual in "
                                       << actual_path << "): " << report.str();
}

}  // namespace acceptance
