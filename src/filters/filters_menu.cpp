#include "filters/filters_menu.h"

namespace filters {

// The Filters menu is not built yet; it returns at once and changes nothing.
void filters_menu(image::ViewRecord&, image::Dimensions&, image::SelectionBox&, image::Lut&, ui::PaletteRecord&, bool&,
                  bool&, bool&, int16_t&) {}

}  // namespace filters
