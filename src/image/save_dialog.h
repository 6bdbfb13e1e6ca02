// The saving dialog of "Save image.", "Save LUT." and "Save palette.".
#pragma once

#include "image/image_store.h"
#include "image/shared_state.h"
#include "platform/dos.h"
#include "ui/dialog.h"

namespace image {

inline constexpr int SAVE_IMAGE = 9;
inline constexpr int SAVE_LUT = 2;
inline constexpr int SAVE_PALETTE = 3;

// What a save reads: the viewed part of the image, the LUT or the palette.
struct SaveItems {
    const ImageStore& store;
    const Lut& LUT;
    const ui::PaletteRecord& palette;
    const Dimensions& dimensions;
    const ViewRecord& view;
    LineBuffer& line_buffer;
    const HeaderText& header_text;
};

void save_file(pc::Dos& dos, int kind, SaveItems& items, const ui::FrameSet& frame);

}  // namespace image
