/*
 * Runs the launcher as a child process in a temporary directory and gathers what it leaves there
 * into a RunResult. The constructor makes the directory, run() writes the key script, starts the
 * child and reads back console, dump and picture, and the destructor clears up. Troubles met in
 * run() are collected as text in result.problem, so the caller has to check that field.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include "harness.h"
#include "support/child_process.h"

namespace acceptance {
namespace {

namespace fs = std::filesystem;

// A program that stops reading keys must not hang the suite.
constexpr unsigned RUN_LIMIT_S = 120;

// A file that cannot be opened reads as an empty string.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

HeadlessRun::HeadlessRun() {
    std::string pattern = (fs::temp_directory_path() / "sparn-run-XXXXXX").string();
    // mkdtemp overwrites the X's in pattern with a unique suffix, so runs going on at the same
    // time get separate directories.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a run directory: " << std::strerror(errno);
        return;
    }
    directory_ = pattern;
}

HeadlessRun::~HeadlessRun() {
    if (directory_.empty()) return;
    // HasFailure looks at the test now running, so the object must be destroyed within that test,
    // as a local or a fixture member is.
    if (testing::Test::HasFailure()) {
        std::cerr << "run directory kept: " << directory_ << "\n";
        return;
    }
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
}

void HeadlessRun::write_file(std::string_view name, std::span<const uint8_t> bytes) const {
    std::ofstream out(directory_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) ADD_FAILURE() << "cannot write " << (directory_ / name);
}

// A missing file gives an empty vector, the same as an empty file.
std::vector<uint8_t> HeadlessRun::read_file(std::string_view name) const {
    const std::string text = read_text(directory_ / name);
    return {text.begin(), text.end()};
}

bool HeadlessRun::copy_help_file() const {
    const fs::path help = fs::path(SPARN_BUILD_DATA_DIR) / "sparn13.hlp";
    std::error_code error;
    if (!fs::exists(help, error)) return false;
    return fs::copy_file(help, directory_ / "sparn13.hlp", fs::copy_options::overwrite_existing, error);
}

void HeadlessRun::run(std::string_view script, RunResult& result, const std::vector<std::string>& options) const {
    // Clears what an earlier run left in a reused result.
    result = RunResult{};
    const std::vector<uint8_t> script_bytes(script.begin(), script.end());
    write_file("keys.txt", script_bytes);
    std::error_code ignored;
    // Without this, a second run that died before writing would be judged by the first run's dump
    // and picture.
    fs::remove(directory_ / "dump.txt", ignored);
    fs::remove(directory_ / "screen.png", ignored);

    std::vector<std::string> argv{SPARN_BINARY, "--headless", "--keys",     "keys.txt", "--dump",
                                  "dump.txt",   "--png",      "screen.png", "--data",   directory_.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    const fs::path console = directory_ / "console.txt";
    const test_support::ChildStatus child = test_support::run_child(directory_, argv, console, RUN_LIMIT_S);
    result.exit_status = child.status;
    result.console = read_text(console);

    auto note = [&](const std::string& what) {
        if (!result.problem.empty()) result.problem += "; ";
        result.problem += what;
    };
    if (!child.problem.empty()) note(child.problem);
    // Other exit statuses add no note here; a test that cares about them checks exit_status
    // itself.
    if (result.exit_status == 127) note("the launcher could not be started: " + std::string(SPARN_BINARY));

    if (!fs::exists(directory_ / "dump.txt")) {
        note("no dump was written");
    } else {
        result.dump_text = read_text(directory_ / "dump.txt");
        std::string error;
        if (!parse_dump(result.dump_text, result.dump, error)) note("dump: " + error);
    }
    if (!fs::exists(directory_ / "screen.png")) {
        note("no picture was written");
    } else {
        std::string error;
        if (!decode_png(read_file("screen.png"), result.picture, error)) note("picture: " + error);
    }
    // Console output alone is not a problem; it is only added to explain one already noted.
    if (!result.problem.empty() && !result.console.empty()) result.problem += "\nconsole:\n" + result.console;
}

}  // namespace acceptance
