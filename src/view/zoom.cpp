// The box the selection tool accepted, made the view or shown enlarged.
#include "view/zoom.h"

namespace view {

void zoom_command(const ZoomItems& items, DrawingMode drawing_mode) {
    if (drawing_mode == DRAW_SUBIMAGE) {
        show_subimage(items);
    } else {
        show_zoomed_box(items);
    }
}

}  // namespace view
