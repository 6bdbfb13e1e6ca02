// The toggle: the first image on page 1, the second on page 0, and the space bar
// flips between them.
#pragma once

#include "formats/file_result.h"
#include "image/image_store.h"
#include "image/load_selection.h"
#include "image/shared_state.h"
#include "multi/multi_image_menu.h"
#include "multi/second_file.h"
#include "platform/dos.h"

namespace multi {

// The toggle reads the session and the display, reads the second image into the
// store through the session's line buffer, and keeps in the command's record
// the page the last toggle ended on (the next starts on the other).
struct ToggleItems {
    image::ImageStore& store;
    image::ImageSession& image;
    const image::DisplaySettings& display;
    MultiImageRecord& record;
};

// Returns on any key but the space bar, with the second image in the store.
// Not done: the second file could not be read; the store still holds the first image.
formats::FileResult page_toggle(pc::Dos& dos, const ToggleItems& items);

}  // namespace multi
