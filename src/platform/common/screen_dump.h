// The text dump of the screen that tests compare: mode, displayed page, cursor,
// bells, the 25 rows of the displayed page as Unicode and every cell's attribute.
#pragma once

#include <string>

#include "platform/machine.h"

namespace pc {

// UTF-8 text: "mode", "page", "cursor", "bells" lines, then "text" and 25 rows of
// 80 characters (NUL shown as a blank), then "attributes" and 25 rows of 160 hex
// digits. In the graphics modes the rows are the page's text shadow.
void format_screen_dump(const Machine& machine, std::string& dump);

}  // namespace pc
