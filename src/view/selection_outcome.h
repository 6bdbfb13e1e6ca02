// What a Space action of the selection tool reports back to its marker loop.
#pragma once

#include <cstdint>

namespace view {

enum class SelectionOutcome : int16_t {
    CONTINUE = 0,   // go on moving the markers
    ACCEPTED = 1,   // a box was accepted with Enter
    DONE = 2,       // the transect graph was left with Esc
    ABANDONED = 3,  // Esc before the action was carried out
};

}  // namespace view
