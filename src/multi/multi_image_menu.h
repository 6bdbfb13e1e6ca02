// The multi-image menu: operations that combine the image in memory with a
// second image file.
#pragma once

#include <array>
#include <cstdint>

#include "image/image_store.h"
#include "image/load_selection.h"
#include "image/shared_state.h"

namespace multi {

// The first image's load changes every owner; the operations rewrite the image
// and show it.
struct MultiImageItems {
    image::ImageStore& store;
    image::ImageSession& image;
    image::DisplaySettings& display;
    image::HistogramCache& histogram_cache;
    image::Selection& selection;
};

void multi_image_command(MultiImageItems& items);

}  // namespace multi
