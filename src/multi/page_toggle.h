// The toggle: the first image on page 1, the second on page 0, and the space bar
// flips between them.
#pragma once

#include "formats/file_result.h"
#include "image/image_store.h"
#include "image/load_selection.h"
#include "image/shared_state.h"
#include "multi/second_file.h"
#include "platform/dos.h"

namespace multi {

struct ToggleItems {
    image::ImageStore& store;
    const SecondFile& second_file;
    const image::LoadSelection& selection;
    const image::ViewRecord& view;
    const image::RowOffsets& row_offsets;
    const image::Lut& LUT;
    const ui::PaletteRecord& palette;
    const bool& exact_placement;
    image::LineBuffer& line_buffer;
    const image::Dimensions& dimensions;
    const int16_t& bank_lines;
    // The page the last toggle ended on; the next starts on the other.
    bool& second_shown;
};

// Returns on any key but the space bar, with the second image in the store.
// Not done: the second file could not be read; the store still holds the first image.
formats::FileResult page_toggle(pc::Dos& dos, ToggleItems& items);

}  // namespace multi
