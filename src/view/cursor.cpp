#include "view/cursor.h"

namespace view {

// The cursor command is not built yet; it returns as if the user had pressed Enter at once.
void run_cursor(const image::ViewRecord&, const image::Dimensions&, image::SelectionBox&, const image::RowOffsets&,
                const image::Lut&, const ui::PaletteRecord&, int16_t&) {}

}  // namespace view
