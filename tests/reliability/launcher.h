// The built program run headless in a folder of its own, as a child process.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

struct LaunchResult {
    int exit_status = -1;  // the status it ended with, or 128 + the signal that killed it
    std::string console;   // standard output and error
};

// What the child process is given besides its options.
struct ChildSettings {
    std::optional<long> file_size_limit_bytes;  // its ulimit -f
    std::optional<mode_t> umask;
    // Another user (and group) to run as; only a test run by root can.
    std::optional<uid_t> user;
};

// Runs `sparn --headless --keys keys.txt --data DATA options...` in folder with
// script as keys.txt; file_size_limit_bytes, when given, is the child's ulimit -f.
void launch_headless(const std::filesystem::path& folder, const std::string& script,
                     const std::vector<std::string>& options, std::optional<long> file_size_limit_bytes,
                     LaunchResult& result);
void launch_headless(const std::filesystem::path& folder, const std::string& script,
                     const std::vector<std::string>& options, const ChildSettings& settings, LaunchResult& result);

}  // namespace reliability
