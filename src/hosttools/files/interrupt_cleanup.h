// The command-line tools end cleanly whatever stops them: an interrupt, a hang-up
// or a termination removes the temporary files of the outputs being written and
// ends the tool with 128 + the signal; a file-size limit is a write error with
// its message, not a silent death; an exception is one line and status 1.
#pragma once

#include <string>

namespace hosttools {

// Sets the handlers up; once per process, later calls do nothing.
void install_interrupt_cleanup();

// A temporary file the handlers remove (with its .aux.xml companion) until it is
// forgotten; the slot is given back, -1 when all slots are taken.
int remember_temporary(const std::string& path);
void forget_temporary(int slot);

// Runs body(argc, argv) with the handlers set up; an exception that leaves it is
// reported as "tool: reason" and status 1.
int run_tool(const char* tool, int (*body)(int, char**), int argc, char** argv);

}  // namespace hosttools
