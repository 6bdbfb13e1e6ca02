// Every screen's H key leads here: help always stands on a framed page 1, so
// the caller's own page stays as it was.
#include "ui/dialog.h"
#include "ui/help.h"

namespace ui {

void show_help_screen(int page) {
    // Clearing the box also makes page 1 the displayed page.
    open_box(BoxRecord{1, 0, 0, 79, 24, 0x1B}, FRAME_SOLID);
    show_help_page(page);
}

}  // namespace ui
