// The palette editor: the 16 palette registers changed one colour component at
// a time beside the half-size image.
#pragma once

#include "image/shared_state.h"

namespace colour {

struct PaletteEditorItems {
    ui::PaletteRecord& palette;
    const image::RowOffsets& row_offsets;
};

void palette_editor(PaletteEditorItems& items);

}  // namespace colour
