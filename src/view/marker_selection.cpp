#include "view/marker_selection.h"

namespace view {

// The selection tool is not built yet; it returns as if the user had pressed Esc.
void select_with_markers(image::ViewRecord&, const image::RowOffsets&, image::SelectionBox&, bool& zoom_selected,
                         const int16_t&, const ui::PaletteRecord&, const image::Dimensions&) {
    zoom_selected = false;
}

}  // namespace view
