#include "shell/program.h"

#include <cstdio>
#include <exception>

#include "platform/machine.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "shell/startup.h"
#include "ui/help.h"
#include "ui/screen.h"

namespace shell {

int run_program(pc::Machine& machine) {
    // The program's state, the image, the commands' own records and the help
    // file live for the whole run; the main loop hands each command its part.
    ProgramState program;
    ui::HelpFile help_file;
    start_up(program.state, help_file, machine.dos);
    run_main_loop(program, machine);

    ui::set_video_mode(ui::MODE_EGA);
    ui::set_video_mode(ui::MODE_TEXT);
    ui::close_help_file(help_file);
    return 0;
}

int run_on_machine(pc::Machine& machine) {
    pc::install(&machine);
    int status = 0;
    try {
        status = run_program(machine);
    } catch (const pc::ProgramEnd& end) {
        status = end.status;
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "sparn: internal error: %s\n", fault.what());
        status = STATUS_INTERNAL_ERROR;
    }
    pc::install(nullptr);
    return status;
}

}  // namespace shell
