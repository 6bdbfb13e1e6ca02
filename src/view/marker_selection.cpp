#include "view/marker_selection.h"

namespace view {

// The selection tool is not built yet; it returns as if the user had pressed Esc.
void select_with_markers(SelectionItems& items) {
    items.zoom_selected = false;
}

}  // namespace view
