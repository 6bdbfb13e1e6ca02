// The box the selection tool accepted, made the view or shown enlarged.
#include "view/zoom.h"

#include <cassert>

namespace view {

void zoom_command(ZoomItems& items, const int16_t& drawing_mode) {
    assert((drawing_mode == DRAW_SUBIMAGE || drawing_mode == DRAW_ZOOM) && "drawing mode 0 or 1");
    if (drawing_mode == DRAW_SUBIMAGE) {
        show_subimage(items);
    } else {
        show_zoomed_box(items);
    }
}

}  // namespace view
