// Key scripts flooding standard input: every token is bounded whatever its
// bytes, so one endless word of non-ASCII letters runs in the memory of a
// short script, and bytes that are not UTF-8 end the run at the first of them,
// long before the flood is read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "reliability/scratch_folder.h"

namespace {

struct FloodResult {
    int exit_status = -1;
    std::string console;
    size_t bytes_taken = 0;  // of the flood, before the program stopped reading
    long peak_kib = 0;       // the program's largest resident size while the flood came
};

// The largest resident size of the process's own memory since it started its
// program (VmHWM). The rusage of a child also counts the memory it had from the
// test process before its exec, which says nothing of the program.
long resident_peak_kib(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// Runs `sparn --headless --keys -` with head, then flood_bytes of the repeated
// unit, on its standard input.
FloodResult flood_standard_input(const std::string& head, const std::string& unit, size_t flood_bytes) {
    FloodResult result;
    int keys[2];
    if (::pipe(keys) != 0) return result;
    std::vector<std::string> words{SPARN_BINARY, "--headless", "--keys", "-", "--data", SPARN_BUILD_DATA_DIR};
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    // The sanitizer holds freed memory back for a while (256 MiB by default),
    // which would hide what the program itself keeps.
    std::vector<std::string> settings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!std::string_view(*entry).starts_with("ASAN_OPTIONS=")) settings.emplace_back(*entry);
    }
    const char* asan_options = std::getenv("ASAN_OPTIONS");
    settings.push_back(std::string("ASAN_OPTIONS=") + (asan_options != nullptr ? asan_options : "") +
                       ":quarantine_size_mb=16");
    std::vector<char*> environment;
    for (std::string& setting : settings) environment.push_back(setting.data());
    environment.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(keys[0], 0);
        ::close(keys[0]);
        ::close(keys[1]);
        const int console = ::open("console.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(console, 1);
        ::dup2(console, 2);
        ::execve(args[0], args.data(), environment.data());
        ::_exit(123);
    }
    ::close(keys[0]);
    // A program that stops reading closes the pipe: the writes fail with EPIPE.
    void (*old_handler)(int) = std::signal(SIGPIPE, SIG_IGN);
    bool open = ::write(keys[1], head.data(), head.size()) == static_cast<ssize_t>(head.size());
    std::string flood;
    while (flood.size() < 65'536) flood += unit;
    for (size_t sent = 0; open && sent < flood_bytes;) {
        const size_t now = std::min(flood.size(), flood_bytes - sent);
        const ssize_t wrote = ::write(keys[1], flood.data(), now);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        sent += static_cast<size_t>(wrote);
        result.bytes_taken = sent;
        result.peak_kib = std::max(result.peak_kib, resident_peak_kib(child));
    }
    ::close(keys[1]);
    std::signal(SIGPIPE, old_handler);
    // The program goes on with what it has read: its peak is looked at until it ends.
    int status = 0;
    pid_t ended = 0;
    while (child > 0 && (ended = ::waitpid(child, &status, WNOHANG)) == 0) {
        result.peak_kib = std::max(result.peak_kib, resident_peak_kib(child));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (ended == child) result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in("console.txt");
    result.console.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

TEST(TokenFlood, OneLongWordOfNonAsciiLettersRunsInBoundedMemory) {
    reliability::ScratchFolder folder;
    // 6 MB of "é" in one word, typed into the main menu, which refuses each
    // with the bell. Read whole, its keys alone took hundreds of megabytes.
    constexpr size_t FLOOD_BYTES = size_t{6} << 20;
    const FloodResult result = flood_standard_input("<Space> ", "\xC3\xA9", FLOOD_BYTES);
    EXPECT_EQ(result.exit_status, 3) << result.console;
    EXPECT_EQ(result.bytes_taken, FLOOD_BYTES);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's shadow memory and its short quarantine come on top.
    constexpr long BOUND_KIB = 128 * 1024;
#else
    constexpr long BOUND_KIB = 64 * 1024;
#endif
    EXPECT_LT(result.peak_kib, BOUND_KIB) << "the word was held whole";
    std::cout << "token flood: a word of " << FLOOD_BYTES / 2 << " non-ASCII letters on standard input, peak "
              << result.peak_kib / 1024 << " MiB\n";
}

TEST(TokenFlood, BytesThatAreNotUtf8AreRefusedAtTheFirst) {
    reliability::ScratchFolder folder;
    constexpr size_t FLOOD_BYTES = size_t{64} << 20;
    struct FloodCase {
        const char* what;
        std::string head;
        std::string unit;
    };
    const FloodCase cases[] = {
        {"0xFF in a word", "<Space>\n", "\xFF"},          {"0xFF in quoted text", "<Space>\n\"", "\xFF"},
        {"0xFF in a comment", "<Space>\n#", "\xFF"},      {"0xFF in a key name", "<Space>\n<", "\xFF"},
        {"lone continuation bytes", "<Space>\n", "\x80"},
    };
    for (const FloodCase& c : cases) {
        SCOPED_TRACE(c.what);
        const FloodResult result = flood_standard_input(c.head, c.unit, FLOOD_BYTES);
        EXPECT_EQ(result.exit_status, 2) << result.console;
        EXPECT_NE(result.console.find("-, line 2: the script is not valid UTF-8"), std::string::npos) << result.console;
        EXPECT_LT(result.bytes_taken, size_t{1} << 20) << "the flood was read on after its first bad byte";
        std::cout << "token flood: " << c.what << ", refused after " << result.bytes_taken / 1024 << " KiB of "
                  << FLOOD_BYTES / (1024 * 1024) << " MiB\n";
    }
}

}  // namespace
