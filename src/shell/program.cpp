#include "shell/program.h"

#include "image/image_store.h"
#include "image/shared_state.h"
#include "shell/command_items.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "ui/help.h"
#include "ui/screen.h"

namespace shell {

int run_program() {
    // The program's variables, the image, the commands' own records and the
    // help file live for the whole run and are handed to each command.
    image::SharedState state;
    image::ImageStore store;
    CommandRecords records;
    ui::HelpFile help_file;
    start_up(state, help_file);
    CommandItems commands = make_command_items(state, store, records);
    run_main_loop(state, commands);

    ui::set_video_mode(ui::MODE_EGA);
    ui::set_video_mode(ui::MODE_TEXT);
    ui::close_help_file(help_file);
    return 0;
}

}  // namespace shell
