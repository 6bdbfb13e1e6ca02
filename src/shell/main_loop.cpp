#include "shell/main_loop.h"

#include "ui/screen.h"

namespace shell {

namespace {

// The palette editor works on EGA palette registers only; on a VGA the grey
// ramp stands in for them and the choice does nothing.
void modify_palette(image::SharedState& state, CommandItems& commands) {
    if (state.display.palette.grey_ramp != 0) return;
    ui::set_video_mode(ui::MODE_EGA);
    view::show_half_size_image(commands.display);
    colour::palette_editor(commands.palette_editor);
    if (state.image.image_displayed) {
        ui::set_video_mode(ui::MODE_EGA);
        view::display_image(commands.display);
    }
}

// Transect, subimage and zoom all start with the selection tool in the mode of zoom_kind.
void select(image::SharedState& state, CommandItems& commands, view::SelectionMode mode) {
    state.selection.zoom_kind = mode;
    // Only a box accepted in this selection may start the drawing.
    state.selection.zoom_selected = false;
    view::select_with_markers(commands.selection);
}

void zoom(image::SharedState& state, CommandItems& commands, view::SelectionMode mode, int16_t drawing_mode) {
    select(state, commands, mode);
    if (state.selection.zoom_selected) view::zoom_command(commands.zoom, drawing_mode);
}

}  // namespace

void dispatch_choice(image::SharedState& state, CommandItems& commands) {
    switch (static_cast<MenuChoice>(state.menu_choice)) {
        case MenuChoice::DISPLAY_IMAGE:
            state.image.image_displayed = true;
            ui::set_video_mode(ui::MODE_EGA);
            view::display_image(commands.display);
            break;
        case MenuChoice::HISTOGRAM:
        case MenuChoice::LINEAR_STRETCH:
        case MenuChoice::EQUALISATION:
        case MenuChoice::MANUAL_STRETCH:
            contrast::histogram_command(commands.histogram);
            break;
        case MenuChoice::MODIFY_PALETTE:
            modify_palette(state, commands);
            break;
        case MenuChoice::CURSOR:
            state.selection.cursor_mode = image::CursorMode::FROM_MENU;
            view::run_cursor(commands.cursor);
            break;
        case MenuChoice::FILTERS:
            filters::filters_menu(commands.filters);
            // Whatever the filters did to the image, the next histogram is counted afresh.
            state.histogram_cache.histogram_key.first_line = -1;
            break;
        case MenuChoice::MULTI_IMAGE:
            multi::multi_image_command(commands.multi_image);
            break;
        case MenuChoice::TRANSECT:
            select(state, commands, view::SelectionMode::SELECT_TRANSECT);
            break;
        case MenuChoice::SUBIMAGE:
            zoom(state, commands, view::SelectionMode::SELECT_SUBIMAGE, view::DRAW_SUBIMAGE);
            break;
        case MenuChoice::ZOOM:
            zoom(state, commands, view::SelectionMode::SELECT_ZOOM, view::DRAW_ZOOM);
            break;
        case MenuChoice::MISCELLANEOUS:
            utils::misc_command(commands.misc);
            break;
        case MenuChoice::END:
            break;
    }
}

void run_main_loop(image::SharedState& state, CommandItems& commands) {
    for (;;) {
        main_menu(commands.main_menu);
        // An image loaded since the graphics screen was last reset: clear both pages once.
        if (state.image.load_parity == state.display.screen_parity) {
            ui::set_video_mode(ui::MODE_EGA);
            state.display.screen_parity = !state.display.screen_parity;
        }
        if (state.menu_choice == code_of(MenuChoice::END)) return;
        dispatch_choice(state, commands);
    }
}

}  // namespace shell
