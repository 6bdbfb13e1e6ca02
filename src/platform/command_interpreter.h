// The PC's command interpreter as the host provides it. "cls" clears the
// terminal, "COMMAND" starts an interactive shell there, and any other line goes
// to the host shell as the interpreter's /C would pass it. The program waits
// until the command has ended.
#pragma once

#include <string>
#include <string_view>

namespace pc {

class Machine;

struct InterpreterSettings {
    // What "COMMAND" runs in place of the user's interactive shell ($SHELL, else
    // /bin/sh); the launcher's --shell-command, for tests.
    std::string interactive_command;
    // Headless runs have no terminal: commands get no input and no terminal
    // emulator is looked for.
    bool detached = false;
};

// Returns the command's exit status, or -1 when it could not be started.
int run_interpreter_command(Machine& machine, std::string_view command_line);

}  // namespace pc
