#include "view/zoom.h"

namespace view {

// The subimage and zoom drawing is not built yet; it returns at once and changes nothing.
void zoom_command(ZoomItems&, const int16_t&) {}

}  // namespace view
