// The Filters menu: smoothing and gradients in memory, and the file filters
// (3 x 3 kernel, texture, median).
#pragma once

#include <cstdint>

#include "image/image_store.h"
#include "image/shared_state.h"
#include "platform/dos.h"

namespace filters {

struct FiltersItems {
    image::ImageStore& store;
    image::ImageSession& image;
    image::DisplaySettings& display;
    image::Selection& selection;
};

void filters_menu(FiltersItems& items, pc::Dos& dos);

}  // namespace filters
