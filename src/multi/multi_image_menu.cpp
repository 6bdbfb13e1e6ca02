#include "multi/multi_image_menu.h"

namespace multi {

// The multi-image menu is not built yet; it returns at once and changes nothing.
void multi_image_command(image::ViewRecord&, image::HistogramKey&, image::Dimensions&, const image::RowOffsets&,
                         image::Lut&, ui::PaletteRecord&, std::array<int16_t, 256>&, image::LineBuffer&, bool&, bool&,
                         image::SelectionBox&, const int16_t&, bool&, bool&, bool&, bool&, std::array<uint32_t, 256>&,
                         bool&, bool&) {}

}  // namespace multi
