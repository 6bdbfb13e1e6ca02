/*
 * Writes the key script and prepares the arguments, forks, and lets the child set its user,
 * folder, output and limits before it becomes the program. The parent waits, turns the wait status
 * into one number and collects the console text. A setup step that fails ends the child with its
 * own code from 120 to 124, which reaches the caller as exit_status.
 */
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "reliability/launcher.h"

namespace reliability {

void launch_headless(const std::filesystem::path& folder, const std::string& script,
                     const std::vector<std::string>& options, std::optional<long> file_size_limit_bytes,
                     LaunchResult& result) {
    ChildSettings settings;
    settings.file_size_limit_bytes = file_size_limit_bytes;
    launch_headless(folder, script, options, settings, result);
}

void launch_headless(const std::filesystem::path& folder, const std::string& script,
                     const std::vector<std::string>& options, const ChildSettings& settings, LaunchResult& result) {
    std::ofstream(folder / "keys.txt") << script;
    // The child opens this path after its chdir, so folder must be absolute.
    const std::string console_path = (folder / "console.txt").string();
    std::vector<std::string> words{SPARN_BINARY, "--headless", "--keys", "keys.txt", "--data", SPARN_BUILD_DATA_DIR};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> args;
    // The pointers lead into words, which must not change from here until execv.
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        if (settings.user) {
            const auto id = static_cast<gid_t>(*settings.user);
            // Groups go first: once the user id is given up, the process may no longer change
            // them.
            if (::setgroups(0, nullptr) != 0 || ::setresgid(id, id, id) != 0 ||
                ::setresuid(*settings.user, *settings.user, *settings.user) != 0) {
                ::_exit(124);
            }
        }
        if (::chdir(folder.c_str()) != 0) ::_exit(120);
        const int console = ::open(console_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (console < 0) ::_exit(121);
        ::dup2(console, 1);
        ::dup2(console, 2);
        // The limit also covers console.txt, which the child writes.
        if (settings.file_size_limit_bytes) {
            const rlimit limit{static_cast<rlim_t>(*settings.file_size_limit_bytes),
                               static_cast<rlim_t>(*settings.file_size_limit_bytes)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(122);
        }
        if (settings.umask) ::umask(*settings.umask);
        ::execv(args[0], args.data());
        ::_exit(123);
    }
    int status = 0;
    result.exit_status = -1;
    if (child > 0 && ::waitpid(child, &status, 0) == child) {
        // A child killed by signal 9 gives 137; if fork or waitpid fails, the -1 stays.
        result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::ifstream in(console_path);
    result.console.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(console_path);
}

}  // namespace reliability
