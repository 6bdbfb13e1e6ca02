#include "multi/multi_image_menu.h"

namespace multi {

// The multi-image menu is not built yet; it returns at once and changes nothing.
void multi_image_command(MultiImageItems&) {}

}  // namespace multi
