// The help file build: a source that follows the page table becomes 665 records
// of 80 bytes; a source that does not is refused with a located message and no file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "help_file_support.h"
#include "ui/help_pages.h"

namespace {

namespace fs = std::filesystem;

// The tool sits beside the launcher's folder: <build>/src/sparn and <build>/tools/help_build.
fs::path help_build_tool() {
    return fs::path(SPARN_BINARY).parent_path().parent_path() / "tools" / "help_build";
}

// A good source as lines: comments, then every page with its records and the unshown ones.
std::vector<std::string> good_source() {
    std::vector<std::string> lines{"# Help texts, one section per page.", ""};
    for (int p = 1; p <= ui::HELP_PAGES; ++p) {
        lines.push_back("@page " + std::to_string(p));
        const ui::HelpPageRange range = ui::HELP_PAGE_TABLE[static_cast<size_t>(p - 1)];
        // first and last are both inclusive, hence the + 1: page 1 covers records 1 to 7 and gets
        // seven lines.
        for (int k = 1; k <= range.last - range.first + 1; ++k) {
            // The second line of a page is left empty, so a good source also proves that an empty
            // line within a page counts as a record.
            lines.push_back(k == 2 ? "" : "Page " + std::to_string(p) + ", line " + std::to_string(k) + ".");
        }
        // Unshown records stand only between pages, so the last page has none after it.
        if (p < ui::HELP_PAGES) {
            lines.push_back("@unshown");
            lines.push_back("-- " + std::to_string(p));
        }
    }
    return lines;
}

// The index in lines of the directive line "@page p".
size_t page_line(const std::vector<std::string>& lines, int p) {
    // Compares whole lines, so looking for page 1 does not stop at "@page 10". The index counts
    // from 0 and holds only until lines are inserted or erased before it.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "@page " + std::to_string(p)) return i;
    }
    ADD_FAILURE() << "no @page " << p;
    return 0;
}

// What one run of the tool left behind. status stays -1 unless the tool exited normally, errors is
// its standard error text, and output is only the path asked for: after a refusal no file is
// there.
struct BuildResult {
    int status = -1;
    std::string errors;
    fs::path output;
    fs::path source;
};

// Writes lines as the source file, runs the tool on it through the shell and collects the outcome.
// ending goes between lines; the last line closes with a plain newline whatever ending is.
BuildResult build(const std::string& name, const std::vector<std::string>& lines, const std::string& ending = "\n") {
    const fs::path directory = ui_test::test_directory(name);
    // Starts from an empty directory, so an output file of an earlier run cannot be mistaken for
    // one written by this run.
    fs::remove_all(directory);
    fs::create_directories(directory);
    BuildResult result;
    result.source = directory / "sparn13.txt";
    result.output = directory / "sparn13.hlp";
    {
        // The enclosing block closes the stream, so the whole source is on disk before the tool
        // reads it.
        std::ofstream out(result.source, std::ios::binary);
        for (size_t i = 0; i < lines.size(); ++i) out << lines[i] << (i + 1 < lines.size() ? ending : "\n");
    }
    const fs::path errors = directory / "errors.txt";
    // The quotes keep paths with spaces in one piece. Standard error goes to a file because
    // std::system hands back only a status.
    const std::string command = "\"" + help_build_tool().string() + "\" \"" + result.source.string() + "\" \"" +
                                result.output.string() + "\" 2> \"" + errors.string() + "\"";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A run that did not exit normally gives
    // -1, which matches neither the 0 nor the 1 the tests expect.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    result.errors = text.str();
    return result;
}

// Records count from 1, so record 26 starts at byte 25 * 80 = 2000. After a short read the rest of
// the buffer stays zero bytes, which cannot equal the spaces that padded adds.
std::string record(const fs::path& file, int number) {
    std::ifstream in(file, std::ios::binary);
    in.seekg((number - 1) * ui::HELP_RECORD_BYTES);
    std::string bytes(ui::HELP_RECORD_BYTES, '\0');
    in.read(bytes.data(), ui::HELP_RECORD_BYTES);
    return bytes;
}

std::string padded(std::string text) {
    text.resize(ui::HELP_RECORD_BYTES, ' ');
    return text;
}

TEST(HelpBuild, AGoodSourceBecomesTheFixedRecordFile) {
    ASSERT_TRUE(fs::exists(help_build_tool())) << help_build_tool();
    std::vector<std::string> lines = good_source();
    // Characters of code page 437 beyond ASCII, and a line of exactly 74 characters (multi-byte in UTF-8).
    lines[page_line(lines, 5) + 1] = "\xCE\xA3 f and \xC6\x92, scroll with \xE2\x86\x91 \xE2\x86\x93";
    std::string long_line;
    for (int i = 0; i < 74; ++i) long_line += "\xE2\x94\x80";  // U+2500, 0xC4
    // Offset 38 from the directive is the page's 38th and last record, which is record 375 of the
    // file.
    lines[page_line(lines, 35) + 38] = long_line;
    const BuildResult result = build("good", lines);
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(fs::file_size(result.output), 665u * 80u);
    EXPECT_EQ(record(result.output, 1), padded("Page 1, line 1."));
    EXPECT_EQ(record(result.output, 2), padded(""));
    EXPECT_EQ(record(result.output, 8), padded("-- 1"));
    // Record 26 is the first of page 5. Each multi-byte character must come out as one byte, with
    // the padding counted after the conversion.
    EXPECT_EQ(record(result.output, 26), padded("\xE4 f and \x9F, scroll with \x18 \x19"));
    // The line takes 74 * 3 = 222 bytes in the source but 74 in the record, leaving six spaces of
    // padding.
    EXPECT_EQ(record(result.output, 375), padded(std::string(74, '\xC4')));
    EXPECT_EQ(record(result.output, 665), padded("Page 67, line 3."));
}

TEST(HelpBuild, WindowsLineEndsAndTrailingEmptyLinesAreAccepted) {
    std::vector<std::string> lines = good_source();
    lines.push_back("");
    lines.push_back("");
    // A carriage return left at a line's end would show in the record before the padding. The two
    // empty lines at the end must not count as records of page 67.
    const BuildResult result = build("crlf", lines, "\r\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(record(result.output, 663), padded("Page 67, line 1."));
}

// One way to spoil a good source. spoil edits the lines in place, and line then works out the
// expected line number from the edited lines, because an insertion or removal shifts what follows.
struct BadCase {
    const char* name;
    std::function<void(std::vector<std::string>&)> spoil;
    std::string message;  // the line and what is wrong, as "LINE: text" with LINE from 1
    std::function<int(const std::vector<std::string>&)> line;
};

// GoogleTest finds this by its name and signature and prints the case's name instead of its raw
// bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpBuildRefusesTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(HelpBuildRefusesTest, NamesTheFaultAndWritesNothing) {
    const BadCase& c = GetParam();
    std::vector<std::string> lines = good_source();
    c.spoil(lines);
    const BuildResult result = build(c.name, lines);
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(fs::exists(result.output));
    // The expected text has the form path:line: message. It is searched for within the errors, so
    // the tool may print more around it.
    const std::string expected = result.source.string() + ":" + std::to_string(c.line(lines)) + ": " + c.message;
    EXPECT_NE(result.errors.find(expected), std::string::npos) << "wanted: " << expected << "\ngot:\n" << result.errors;
}

// The source line (from 1) of "@page p" in the spoiled source.
std::function<int(const std::vector<std::string>&)> at_page(int p, int plus = 0) {
    // The lambda copies p and plus because it runs long after at_page has returned. The + 1 turns
    // the index into a line number, and plus moves to a line near the directive.
    return
        [p, plus](const std::vector<std::string>& lines) { return static_cast<int>(page_line(lines, p)) + 1 + plus; };
}

// Count faults of a page are expected at its @page line, and those of an unshown record at its
// @unshown line. With "more" inserted, the lines before "@page 10" are "@unshown", "-- 9" and
// "more", so the offset is -3; with the record's text erased, "@unshown" stands directly before
// it, so -1. Cutting the source two lines before "@page 67" removes the last @unshown too, which
// makes the end of page 66 the last line.
INSTANTIATE_TEST_SUITE_P(
    Faults, HelpBuildRefusesTest,
    ::testing::Values(
        BadCase{"one_record_too_many",
                [](auto& lines) { lines.insert(lines.begin() + static_cast<long>(page_line(lines, 2)) + 1, "extra"); },
                "page 2 has 6 records, the page table wants 5", at_page(2)},
        BadCase{"one_record_short",
                [](auto& lines) { lines.erase(lines.begin() + static_cast<long>(page_line(lines, 35)) + 1); },
                "page 35 has 37 records, the page table wants 38", at_page(35)},
        BadCase{"missing_unshown_record",
                [](auto& lines) {
                    // With both lines gone, the fault is expected at "@page 4", the first line
                    // after the gap.
                    const size_t at = page_line(lines, 4) - 2;  // "@unshown" and its line before page 4
                    lines.erase(lines.begin() + static_cast<long>(at), lines.begin() + static_cast<long>(at) + 2);
                },
                "no @unshown record between page 3 and page 4", at_page(4)},
        BadCase{"two_unshown_lines",
                [](auto& lines) { lines.insert(lines.begin() + static_cast<long>(page_line(lines, 10)), "more"); },
                "the unshown record after page 9 has 2 lines, it must have exactly 1", at_page(10, -3)},
        BadCase{"empty_unshown_record",
                [](auto& lines) { lines.erase(lines.begin() + static_cast<long>(page_line(lines, 10)) - 1); },
                "the unshown record after page 9 has 0 lines, it must have exactly 1", at_page(10, -1)},
        BadCase{"line_of_75_characters", [](auto& lines) { lines[page_line(lines, 7) + 3] = std::string(75, 'x'); },
                "the line has 75 characters, at most 74 fit the help window", at_page(7, 3)},
        BadCase{"character_outside_code_page_437",
                [](auto& lines) { lines[page_line(lines, 8) + 1] = "costs 5 \xE2\x82\xAC"; },
                "character U+20AC has no code page 437 byte", at_page(8, 1)},
        BadCase{"malformed_utf8", [](auto& lines) { lines[page_line(lines, 8) + 1] = "bad \xC3("; },
                "the line is not valid UTF-8", at_page(8, 1)},
        BadCase{"page_out_of_order", [](auto& lines) { lines[page_line(lines, 12)] = "@page 13"; },
                "\"@page 13\" where @page 12 is due",
                [](const auto& lines) {
                    // the first of the two "@page 13" lines
                    return static_cast<int>(page_line(lines, 13)) + 1;
                }},
        BadCase{"mistyped_directive", [](auto& lines) { lines[page_line(lines, 20)] = "@pgae 20"; },
                "unknown directive \"@pgae 20\"",
                [](const auto& lines) {
                    // page_line cannot be used here: the spoiled line no longer reads "@page 20",
                    // so the search would fail the test.
                    for (size_t i = 0; i < lines.size(); ++i) {
                        if (lines[i] == "@pgae 20") return static_cast<int>(i) + 1;
                    }
                    return 0;
                }},
        BadCase{"last_page_missing", [](auto& lines) { lines.resize(page_line(lines, 67) - 2); },
                "the help ends after page 66, it needs 67 pages",
                [](const auto& lines) { return static_cast<int>(lines.size()); }},
        BadCase{"text_after_the_last_page", [](auto& lines) { lines.push_back("stray"); },
                "text after the last record of page 67",
                [](const auto& lines) { return static_cast<int>(lines.size()); }},
        BadCase{"text_before_the_first_page", [](auto& lines) { lines.insert(lines.begin(), "Help"); },
                "text before @page 1 (comments start with #)", [](const auto&) { return 1; }}));

// Two faults far apart show that the tool goes on checking after the first one.
TEST(HelpBuild, EveryFaultIsReported) {
    std::vector<std::string> lines = good_source();
    lines[page_line(lines, 3) + 1] = std::string(80, 'y');
    lines[page_line(lines, 30) + 1] = std::string(76, 'z');
    const BuildResult result = build("two_faults", lines);
    EXPECT_EQ(result.status, 1);
    // The spoiled record is one line below the directive and line numbers count from 1, hence the
    // + 2.
    EXPECT_NE(result.errors.find(":" + std::to_string(page_line(lines, 3) + 2) + ": the line has 80"),
              std::string::npos)
        << result.errors;
    EXPECT_NE(result.errors.find(":" + std::to_string(page_line(lines, 30) + 2) + ": the line has 76"),
              std::string::npos)
        << result.errors;
}

}  // namespace
