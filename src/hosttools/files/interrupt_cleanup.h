// The command-line tools end cleanly whatever stops them: an interrupt, a hang-up
// or a termination removes the private folders of the outputs being written and
// ends the tool with 128 + the signal (hostfs/signal_cleanup); a file-size limit
// is a write error with its message, not a silent death; an exception, memory
// that cannot be had or a thread that cannot be made is one line and status 1.
#pragma once

namespace hosttools {

// Runs body(argc, argv) with the handlers set up; an exception that leaves it is
// reported as "tool: reason" and status 1.
int run_tool(const char* tool, int (*body)(int, char**), int argc, char** argv);

}  // namespace hosttools
