#include "view/cursor.h"

namespace view {

// The cursor command is not built yet; it returns as if the user had pressed Enter at once.
void run_cursor(CursorItems&) {}

}  // namespace view
