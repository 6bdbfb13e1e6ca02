// A scratch current directory and the items of the 256-colour command over an
// image in the store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "colour/vga_256_command.h"
#include "image/image_store.h"
#include "image/shared_state.h"
#include "support/scratch_directory.h"

namespace colour_test {

using test_support::ScratchDirectory;
using test_support::write_file;

// The state of a displayed image of lines x pixels whose pixel (l, p), both
// from 0, is value(l, p).
struct DisplayedImage {
    image::SharedState state;
    image::ImageStore store;
    DisplayedImage(int lines, int pixels, uint8_t (*value)(int, int));
    colour::Vga256Items items();
};

}  // namespace colour_test
