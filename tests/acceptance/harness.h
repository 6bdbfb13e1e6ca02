// Whole-program runs: the real launcher in headless mode, in a fresh directory
// of its own, driven by a key script; its dump and picture read back.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/png_reader.h"

namespace acceptance {

inline constexpr int DUMP_ROWS = 25;
inline constexpr int DUMP_COLUMNS = 80;

// The launcher's text dump: mode, page, cursor, bells, then the 25 rows of the
// displayed page (UTF-8) and their attributes.
struct ScreenDump {
    int mode = 0;
    int page = 0;
    int cursor_row = 0;
    int cursor_column = 0;
    bool cursor_shown = false;
    int bells = 0;
    std::array<std::string, DUMP_ROWS> text;
    std::array<std::array<uint8_t, DUMP_COLUMNS>, DUMP_ROWS> attributes{};
};
bool parse_dump(std::string_view content, ScreenDump& dump, std::string& error);
// count screen cells of a dump row from column on, as UTF-8 (a cell is one character).
std::string dump_cells(const ScreenDump& dump, int row, int column, int count);

using test_support::decode_png;
using test_support::Picture;

struct RunResult {
    int exit_status = -1;   // 3 when the script ran out while the program waited
    std::string dump_text;  // the dump file as written
    ScreenDump dump;
    Picture picture;
    std::string console;  // what the program wrote to standard output and error
    std::string problem;  // empty when the run, the dump and the picture were all fine
};

class HeadlessRun {
public:
    HeadlessRun();
    // Removes the directory, unless the test failed: then it is kept and named.
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    const std::filesystem::path& directory() const { return directory_; }
    void write_file(std::string_view name, std::span<const uint8_t> bytes) const;
    std::vector<uint8_t> read_file(std::string_view name) const;
    // Copies the built help file in; false when the build made none.
    bool copy_help_file() const;

    // Runs `sparn --headless --keys script --dump dump.txt --png screen.png --data DIR`
    // in the directory, with extra launcher options after those.
    void run(std::string_view script, RunResult& result, const std::vector<std::string>& options = {}) const;

private:
    std::filesystem::path directory_;
};

}  // namespace acceptance
