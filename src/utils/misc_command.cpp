#include "utils/misc_command.h"

namespace utils {

// The miscellaneous menu is not built yet; it returns at once and changes nothing.
void misc_command(MiscItems&) {}

}  // namespace utils
