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

// What a save reads: the viewed part of the image with its header text (passed
// through the session's line buffer), the display's LUT or its palette.
struct SaveItems {
    const ImageStore& store;
    ImageSession& image;
    const DisplaySettings& display;
};

void save_file(pc::Dos& dos, int kind, const SaveItems& items, const ui::FrameSet& frame);

}  // namespace image
