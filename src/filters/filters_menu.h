// The Filters menu: smoothing and gradients in memory, and the file filters
// (3 x 3 kernel, texture, median).
#pragma once

#include <cstdint>

#include "image/image_store.h"
#include "image/shared_state.h"
#include "platform/dos.h"

namespace filters {

// The filters in memory read the session and change the store and the display's placement.
struct FiltersItems {
    image::ImageStore& store;
    const image::ImageSession& image;
    image::DisplaySettings& display;
};

void filters_menu(const FiltersItems& items, pc::Dos& dos);

}  // namespace filters
