/*
 * Runs a program in a forked child and turns the way it ended into a ChildStatus.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace test_support {

ChildStatus run_child(const std::filesystem::path& directory, const std::vector<std::string>& argv,
                      const std::filesystem::path& output, unsigned limit_s) {
    std::vector<std::string> arguments = argv;
    std::vector<char*> pointers;
    // execv takes writable, null-terminated pointers; these point into arguments, which must not
    // change from here on.
    for (auto& a : arguments) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) return {.status = -1, .problem = std::string("fork failed: ") + std::strerror(errno)};
    if (child == 0) {
        // _exit leaves the parent's copied stdio buffers and exit handlers alone. A bad directory
        // gives 126, a failed exec 127, both with an empty problem.
        if (chdir(directory.c_str()) != 0) _exit(126);
        // Opened after chdir, so a relative output path is taken from directory.
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
        const int null_in = open("/dev/null", O_RDONLY);
        if (null_in >= 0) dup2(null_in, STDIN_FILENO);
        // A pending alarm survives exec; a program it kills gives 128 + 14 = 142 on Linux.
        alarm(limit_s);
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return {.status = -1, .problem = std::string("waitpid failed: ") + std::strerror(errno)};
    }
    if (WIFEXITED(status)) return {.status = WEXITSTATUS(status), .problem = {}};
    return {.status = 128 + WTERMSIG(status),
            .problem = "the program was killed by signal " + std::to_string(WTERMSIG(status))};
}

}  // namespace test_support
