// The system's entry: start-up, the title screen and the main loop.
#pragma once

namespace pc {
class Machine;
}

namespace shell {

// The status of a run that ended on a fault of the program itself.
inline constexpr int STATUS_INTERNAL_ERROR = 70;

// Runs the program on machine (its installed PC) to its end and returns the exit
// status (0 after Esc in the main menu). Fatal errors end it through pc::end_program.
int run_program(pc::Machine& machine);

// The launchers' course: the system runs on the given PC to its end. An end
// through pc::end_program gives its status; an exception that escapes is
// reported on standard error and gives STATUS_INTERNAL_ERROR.
int run_on_machine(pc::Machine& machine);

}  // namespace shell
