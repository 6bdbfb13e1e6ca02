// Help from a graphics screen. The keep-memory mode switches leave the picture on
// graphics page 1 untouched, so the screen comes back without a redraw.
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/screen.h"
#include "view/display.h"

namespace view {

void help_over_graphics(int help_page, const ui::PaletteRecord& palette) {
    ui::set_video_mode_keep(ui::MODE_TEXT);
    ui::show_text_cursor(false);
    ui::show_help_screen(help_page);
    ui::set_video_mode_keep(ui::MODE_EGA);
    ui::apply_palette(palette);
    ui::show_page_1();
}

}  // namespace view
