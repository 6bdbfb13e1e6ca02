// The help viewer over the help file that start-up opens and keeps open.
#pragma once

#include <string_view>

#include "platform/dos.h"
#include "ui/help_pages.h"

namespace ui {

// The open help file. The program owns it for the whole run; opening it makes
// it the file every help screen reads, and closing it (or its end) withdraws it.
struct HelpFile {
    pc::DosFile file;
    HelpFile() = default;
    HelpFile(const HelpFile&) = delete;
    HelpFile& operator=(const HelpFile&) = delete;
    ~HelpFile();
};

// Opens the help file for the rest of the run; false when it cannot be opened.
bool open_help_file(pc::Dos& dos, std::string_view dos_name, HelpFile& help_file);
void close_help_file(HelpFile& help_file);
// Shows page p on display page 1 until Esc; returns at once if it cannot be read.
void show_help_page(int page);
// The help screen every caller prepares: page 1 shown, blanked and framed with
// the solid frame, then show_help_page. The caller shows its own page again.
void show_help_screen(int page);

}  // namespace ui
