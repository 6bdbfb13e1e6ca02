/*
 * Runs the real program as a child process in a temporary directory and gathers everything it
 * leaves behind. A run writes the key script, clears the previous outputs, starts the child, waits
 * for it, and then reads back the console text, the dump and the picture. Faults met on the way
 * are collected in the result's problem text instead of stopping the run, so a caller must check
 * that it is empty before relying on the rest. The directory is created by the constructor and
 * shared by all runs of one object.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include "harness.h"

namespace acceptance {
namespace {

namespace fs = std::filesystem;

// A program that stops reading keys must not hang the suite.
constexpr unsigned RUN_LIMIT_S = 120;

// A file that cannot be opened reads as empty text; callers for whom that matters check for the
// file beforehand.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// fork + exec rather than a shell, so no name or option needs quoting.
int spawn_in(const fs::path& directory, const std::vector<std::string>& argv, const fs::path& output,
             std::string& problem) {
    // The pointers borrow from argv, which outlives the call to execv. The list is built before
    // the fork and ends in the null pointer that execv needs to find its end.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        problem = std::string("fork failed: ") + std::strerror(errno);
        return -1;
    }
    if (child == 0) {
        // The child leaves through _exit so that it neither runs the test program's exit handlers
        // nor flushes its copied output buffers a second time.
        if (chdir(directory.c_str()) != 0) _exit(126);
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
        const int null_in = open("/dev/null", O_RDONLY);
        // With standard input on /dev/null the program cannot wait for someone at the terminal.
        if (null_in >= 0) dup2(null_in, STDIN_FILENO);
        // A pending alarm survives execv, so the limit holds for the launched program. If the
        // alarm's signal ends it, the parent reports signal 14 and returns 128 + 14 = 142 on
        // Linux.
        alarm(RUN_LIMIT_S);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    // A signal arriving in the parent can interrupt the wait; only other errors give up on the
    // child.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            problem = std::string("waitpid failed: ") + std::strerror(errno);
            return -1;
        }
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    problem = "the program was killed by signal " + std::to_string(WTERMSIG(status));
    return 128 + WTERMSIG(status);
}

}  // namespace

HeadlessRun::HeadlessRun() {
    std::string pattern = (fs::temp_directory_path() / "sparn-run-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable string, and the path is stored
    // only after it succeeded. An empty directory_ marks the failure for the destructor.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a run directory: " << std::strerror(errno);
        return;
    }
    directory_ = pattern;
}

HeadlessRun::~HeadlessRun() {
    if (directory_.empty()) return;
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
    // Clears what an earlier run left in the caller's object, since only the fields reached below
    // are filled in.
    result = RunResult{};
    const std::vector<uint8_t> script_bytes(script.begin(), script.end());
    write_file("keys.txt", script_bytes);
    std::error_code ignored;
    // Without these removals, a program that died early would be judged by the dump and picture of
    // the run before.
    fs::remove(directory_ / "dump.txt", ignored);
    fs::remove(directory_ / "screen.png", ignored);

    std::vector<std::string> argv{SPARN_BINARY, "--headless", "--keys",     "keys.txt", "--dump",
                                  "dump.txt",   "--png",      "screen.png", "--data",   directory_.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    const fs::path console = directory_ / "console.txt";
    std::string problem;
    result.exit_status = spawn_in(directory_, argv, console, problem);
    result.console = read_text(console);

    // Joins several faults with "; ", so a crash and the missing dump it caused are both reported.
    auto note = [&](const std::string& what) {
        if (!result.problem.empty()) result.problem += "; ";
        result.problem += what;
    };
    if (!problem.empty()) note(problem);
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
    // The program's own output is added only when something went wrong, as it often tells why.
    if (!result.problem.empty() && !result.console.empty()) result.problem += "\nconsole:\n" + result.console;
}

}  // namespace acceptance
