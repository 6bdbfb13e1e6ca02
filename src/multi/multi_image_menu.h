// The multi-image menu: operations that combine the image in memory with a
// second image file.
#pragma once

#include <array>
#include <cstdint>

#include "contrast/histogram_state.h"
#include "engines/line_combinations.h"
#include "image/image_store.h"
#include "image/load_selection.h"
#include "image/shared_state.h"
#include "multi/second_file.h"
#include "platform/dos.h"

namespace multi {

// The command's own state, kept by the program from one call to the next.
struct MultiImageRecord {
    SecondFile second_file;
    image::LineBuffer first_line{};   // the command's line of the image in memory
    image::LineBuffer second_line{};  // and of the second file
    Coefficients coefficients;
    // Masking's own pair of limits: the stretches' left_limit and right_limit
    // stay as the user last marked them.
    image::LimitPair mask_limits{};
    // The page shown when the last toggle ended; the next one starts on the other.
    bool second_shown = false;
};

// The first image's load changes every owner; the operations rewrite the image
// and show it. Masking's histogram shares the histogram command's record.
struct MultiImageItems {
    image::ImageStore& store;
    image::ImageSession& image;
    image::DisplaySettings& display;
    image::HistogramCache& histogram_cache;
    image::Selection& selection;
    contrast::HistogramRecord& histogram_record;
    MultiImageRecord& record;
};

void multi_image_command(const MultiImageItems& items, pc::Dos& dos);

}  // namespace multi
