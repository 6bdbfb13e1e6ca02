// What the program keeps for the whole run but the open help file, which
// run_program holds beside it: the state in its owners, the image store and the
// commands' own records. The main loop hands each command the parts it uses.
#pragma once

#include "contrast/histogram_state.h"
#include "image/image_store.h"
#include "image/shared_state.h"
#include "multi/multi_image_menu.h"

namespace shell {

// The commands' own state, kept from one call to the next.
struct CommandRecords {
    contrast::HistogramRecord histogram;
    multi::MultiImageRecord multi_image;
};

struct ProgramState {
    image::SharedState state;
    image::ImageStore store;
    CommandRecords records;
};

}  // namespace shell
