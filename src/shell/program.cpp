#include "shell/program.h"

#include "image/load_selection.h"
#include "image/shared_state.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "ui/help.h"
#include "ui/screen.h"

namespace shell {

int run_program() {
    // The program's variables live for the whole run and are handed to each command.
    image::SharedState state;
    image::LoadSelection load_selection;
    start_up(state);
    run_main_loop(state, load_selection);

    ui::set_video_mode(ui::MODE_EGA);
    ui::set_video_mode(ui::MODE_TEXT);
    ui::close_help_file();
    return 0;
}

}  // namespace shell
