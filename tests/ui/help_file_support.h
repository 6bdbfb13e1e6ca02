// A help file of the page table's layout, written for a test: record r of page p
// reads "page p line k" (k from 1), the records between pages "unshown".
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ui/help_pages.h"

namespace ui_test {

inline std::string help_line(int page, int line) {
    return "page " + std::to_string(page) + " line " + std::to_string(line);
}

// The files of this test process: tests run in parallel processes, and other
// build trees run the same tests at the same time.
inline std::filesystem::path process_directory() {
    return std::filesystem::path(::testing::TempDir()) / ("sparn_ui_" + std::to_string(::getpid()));
}

// Removes the process's files when the tests are done.
class RemoveTestFiles : public ::testing::Environment {
public:
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(process_directory(), ignored);
    }
};
// GoogleTest takes ownership of the environment.
inline ::testing::Environment* const REMOVE_TEST_FILES = ::testing::AddGlobalTestEnvironment(new RemoveTestFiles);

// A directory of the running test's own.
inline std::filesystem::path test_directory(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return process_directory() / test->test_suite_name() / test->name() / name;
}

// Writes the first records of the file (all 665 by default) into a fresh directory.
inline std::filesystem::path write_help_file(const std::string& directory_name, int records = ui::HELP_RECORDS) {
    const std::filesystem::path directory = test_directory(directory_name);
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    std::string bytes;
    for (int r = 1; r <= ui::HELP_RECORDS; ++r) {
        std::string text = "unshown";
        for (int p = 1; p <= ui::HELP_PAGES; ++p) {
            const ui::HelpPageRange range = ui::HELP_PAGE_TABLE[static_cast<size_t>(p - 1)];
            if (r >= range.first && r <= range.last) text = help_line(p, r - range.first + 1);
        }
        text.resize(ui::HELP_RECORD_BYTES, ' ');
        bytes += text;
    }
    bytes.resize(static_cast<size_t>(records) * ui::HELP_RECORD_BYTES);
    std::ofstream(directory / "SPARN13.HLP", std::ios::binary) << bytes;
    return directory;
}

}  // namespace ui_test
