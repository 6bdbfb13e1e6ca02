#include "shell/main_loop.h"

#include "platform/machine.h"
#include "ui/screen.h"

namespace shell {

namespace {

constexpr int16_t CURSOR_FROM_MENU = 1;

// The palette editor works on EGA palette registers only; on a VGA the grey
// ramp stands in for them and the choice does nothing.
void modify_palette(image::SharedState& s, CommandItems& c) {
    if (s.palette.grey_ramp != 0) return;
    ui::set_video_mode(ui::MODE_EGA);
    view::show_half_size_image(c.display);
    colour::palette_editor(c.palette_editor);
    if (s.image_displayed) {
        ui::set_video_mode(ui::MODE_EGA);
        view::display_image(c.display);
    }
}

// Transect, subimage and zoom all start with the selection tool in the mode of zoom_kind.
void select(image::SharedState& s, CommandItems& c, view::SelectionMode mode) {
    s.zoom_kind = static_cast<int16_t>(mode);
    // Only a box accepted in this selection may start the drawing.
    s.zoom_selected = false;
    view::select_with_markers(c.selection);
}

void zoom(image::SharedState& s, CommandItems& c, view::SelectionMode mode, int16_t drawing_mode) {
    select(s, c, mode);
    if (s.zoom_selected) view::zoom_command(c.zoom, drawing_mode);
}

}  // namespace

void dispatch_choice(image::SharedState& s, CommandItems& c) {
    switch (static_cast<MenuChoice>(s.menu_choice)) {
        case MenuChoice::DISPLAY_IMAGE:
            s.image_displayed = true;
            ui::set_video_mode(ui::MODE_EGA);
            view::display_image(c.display);
            break;
        case MenuChoice::HISTOGRAM:
        case MenuChoice::LINEAR_STRETCH:
        case MenuChoice::EQUALISATION:
        case MenuChoice::MANUAL_STRETCH:
            contrast::histogram_command(c.histogram);
            break;
        case MenuChoice::MODIFY_PALETTE:
            modify_palette(s, c);
            break;
        case MenuChoice::CURSOR:
            s.cursor_mode = CURSOR_FROM_MENU;
            view::run_cursor(c.cursor);
            break;
        case MenuChoice::FILTERS:
            filters::filters_menu(c.filters, pc::machine().dos);
            // Whatever the filters did to the image, the next histogram is counted afresh.
            s.histogram_key.first_line = -1;
            break;
        case MenuChoice::MULTI_IMAGE:
            multi::multi_image_command(c.multi_image, pc::machine().dos);
            break;
        case MenuChoice::TRANSECT:
            select(s, c, view::SelectionMode::SELECT_TRANSECT);
            break;
        case MenuChoice::SUBIMAGE:
            zoom(s, c, view::SelectionMode::SELECT_SUBIMAGE, view::DRAW_SUBIMAGE);
            break;
        case MenuChoice::ZOOM:
            zoom(s, c, view::SelectionMode::SELECT_ZOOM, view::DRAW_ZOOM);
            break;
        case MenuChoice::MISCELLANEOUS:
            utils::misc_command(c.misc, pc::machine());
            break;
        case MenuChoice::END:
            break;
    }
}

void run_main_loop(image::SharedState& s, CommandItems& c) {
    for (;;) {
        main_menu(c.main_menu);
        // An image loaded since the graphics screen was last reset: clear both pages once.
        if (s.load_parity == s.screen_parity) {
            ui::set_video_mode(ui::MODE_EGA);
            s.screen_parity = !s.screen_parity;
        }
        if (s.menu_choice == code_of(MenuChoice::END)) return;
        dispatch_choice(s, c);
    }
}

}  // namespace shell
