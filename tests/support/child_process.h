// A program of the build run as a child process, the way the acceptance tests
// run the workbench and the tools' tests run the command-line tools.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct ChildStatus {
    // The exit status, 128 + the signal that ended the child, or -1 when it never ran.
    int status = -1;
    // Why the child was not run or did not end by itself; empty when it exited.
    std::string problem;
};

// Runs argv[0] with the arguments argv in directory, by fork and exec (no
// shell, so nothing needs quoting): standard input from /dev/null, standard
// output and standard error into output, and SIGALRM after limit_s seconds so
// that a program that stops reading keys cannot hang the suite.
ChildStatus run_child(const std::filesystem::path& directory, const std::vector<std::string>& argv,
                      const std::filesystem::path& output, unsigned limit_s);

}  // namespace test_support
