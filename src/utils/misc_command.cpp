#include "utils/misc_command.h"

namespace utils {

// The miscellaneous menu is not built yet; it returns at once and changes nothing.
void misc_command(image::ViewRecord&, image::Dimensions&, image::SelectionBox&, image::Lut&, ui::PaletteRecord&, bool&,
                  bool&, bool&, image::LineBuffer&, const int16_t&, std::array<uint32_t, 256>&, int16_t&,
                  image::HeaderText&) {}

}  // namespace utils
