// The Space action of the box modes: the box outlined in colour 14 on page 1
// until the user accepts it, goes back to the markers or abandons it.
#pragma once

#include "image/shared_state.h"
#include "view/selection_outcome.h"

namespace view {

// A box of 6 pixels or less either way, or with its corners the wrong way round,
// only rings the bell (CONTINUE).
SelectionOutcome confirm_box(const image::SelectionBox& box, const image::RowOffsets& row_offsets,
                             const ui::PaletteRecord& palette);

}  // namespace view
