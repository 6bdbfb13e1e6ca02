// The miscellaneous menu: the DOS shell, the header text, adding a constant,
// the old-format conversion and the 256-colour view.
#pragma once

#include <array>
#include <cstdint>

#include "image/image_store.h"
#include "image/shared_state.h"
#include "platform/machine.h"

namespace utils {

struct MiscItems {
    const image::ImageStore& store;
    image::ImageSession& image;
    image::DisplaySettings& display;
    image::Selection& selection;
};

void misc_command(const MiscItems& items, pc::Machine& machine);

}  // namespace utils
