// The help viewer over the help file that start-up opens and keeps open.
#pragma once

#include <string_view>

#include "ui/help_pages.h"

namespace ui {

// Opens the help file for the rest of the run; false when it cannot be opened.
bool open_help_file(std::string_view dos_name);
void close_help_file();
// Shows page p on display page 1 until Esc; returns at once if it cannot be read.
void show_help_page(int page);
// The help screen every caller prepares: page 1 shown, blanked and framed with
// the solid frame, then show_help_page. The caller shows its own page again.
void show_help_screen(int page);

}  // namespace ui
