#include "view/zoom.h"

namespace view {

// The subimage and zoom drawing is not built yet; it returns at once and changes nothing.
void zoom_command(image::ViewRecord&, image::LineBuffer&, const int16_t&, const image::Dimensions&,
                  image::SelectionBox&, const image::Lut&, const image::RowOffsets&, const int16_t&, bool&,
                  const ui::PaletteRecord&) {}

}  // namespace view
