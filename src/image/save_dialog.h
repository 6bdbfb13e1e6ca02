// The saving dialog of "Save image.", "Save LUT." and "Save palette.".
#pragma once

#include "image/image_store.h"
#include "image/shared_state.h"
#include "platform/dos.h"
#include "ui/dialog.h"

namespace image {

// What a save writes: the viewed part of the image, the LUT or the palette.
enum class SaveKind { IMAGE, LUT, PALETTE };
inline constexpr SaveKind SAVE_IMAGE = SaveKind::IMAGE;
inline constexpr SaveKind SAVE_LUT = SaveKind::LUT;
inline constexpr SaveKind SAVE_PALETTE = SaveKind::PALETTE;

// What a save reads: the viewed part of the image with its header text (passed
// through the session's line buffer), the display's LUT or its palette.
struct SaveItems {
    const ImageStore& store;
    ImageSession& image;
    const DisplaySettings& display;
};

void save_file(pc::Dos& dos, SaveKind kind, const SaveItems& items, const ui::FrameSet& frame);

}  // namespace image
