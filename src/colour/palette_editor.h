// The palette editor: the 16 palette registers changed one colour component at
// a time beside the half-size image.
#pragma once

#include "image/shared_state.h"

namespace colour {

void palette_editor(ui::PaletteRecord& palette, const image::RowOffsets& row_offsets);

}  // namespace colour
