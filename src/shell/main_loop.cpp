// The main loop: the main menu, then the command its code names, each handed
// the owners of the state it changes; the graphics pages are cleared once
// after every new image.
#include "shell/main_loop.h"

#include "colour/palette_editor.h"
#include "contrast/histogram_command.h"
#include "filters/filters_menu.h"
#include "multi/multi_image_menu.h"
#include "platform/machine.h"
#include "shell/main_menu.h"
#include "ui/screen.h"
#include "utils/misc_command.h"
#include "view/cursor.h"
#include "view/display.h"
#include "view/marker_selection.h"
#include "view/zoom.h"

namespace shell {

namespace {

view::DisplayItems display_items(ProgramState& program) {
    return {.store = program.store, .image = program.state.image, .display = program.state.display};
}

// The palette editor works on EGA palette registers only; on a VGA the grey
// ramp stands in for them and the choice does nothing.
void modify_palette(ProgramState& program) {
    image::DisplaySettings& display = program.state.display;
    if (display.palette.grey_ramp != 0) return;
    ui::set_video_mode(ui::MODE_EGA);
    view::show_half_size_image(display_items(program));
    colour::palette_editor(display);
    if (program.state.image.image_displayed) {
        ui::set_video_mode(ui::MODE_EGA);
        view::display_image(display_items(program));
    }
}

// Transect, subimage and zoom all start with the selection tool in the mode of zoom_kind.
void select(ProgramState& program, view::SelectionMode mode) {
    image::Selection& selection = program.state.selection;
    selection.zoom_kind = mode;
    // Only a box accepted in this selection may start the drawing.
    selection.zoom_selected = view::select_with_markers({.store = program.store,
                                                         .image = program.state.image,
                                                         .display = program.state.display,
                                                         .selection_box = selection.selection_box,
                                                         .mode = mode});
}

void zoom(ProgramState& program, view::SelectionMode mode, view::DrawingMode drawing_mode) {
    select(program, mode);
    image::SharedState& state = program.state;
    if (!state.selection.zoom_selected) return;
    view::zoom_command({.store = program.store,
                        .image = state.image,
                        .display = state.display,
                        .selection_box = state.selection.selection_box},
                       drawing_mode);
}

void histogram(ProgramState& program) {
    image::SharedState& state = program.state;
    // The histogram command's modes carry the main menu's codes.
    contrast::histogram_command({.store = program.store,
                                 .image = state.image,
                                 .display = state.display,
                                 .cache = state.histogram_cache,
                                 .record = program.records.histogram,
                                 .mode = static_cast<contrast::HistogramMode>(state.menu_choice)});
}

void cursor(ProgramState& program) {
    image::SharedState& state = program.state;
    state.selection.cursor_mode = view::run_cursor({.store = program.store,
                                                    .image = state.image,
                                                    .display = state.display,
                                                    .selection_box = state.selection.selection_box,
                                                    .mode = image::CursorMode::FROM_MENU});
}

}  // namespace

void dispatch_choice(ProgramState& program, pc::Machine& machine) {
    image::SharedState& state = program.state;
    pc::Dos& dos = machine.dos;
    switch (static_cast<MenuChoice>(state.menu_choice)) {
        case MenuChoice::DISPLAY_IMAGE:
            state.image.image_displayed = true;
            ui::set_video_mode(ui::MODE_EGA);
            view::display_image(display_items(program));
            break;
        case MenuChoice::HISTOGRAM:
        case MenuChoice::LINEAR_STRETCH:
        case MenuChoice::EQUALISATION:
        case MenuChoice::MANUAL_STRETCH:
            histogram(program);
            break;
        case MenuChoice::MODIFY_PALETTE:
            modify_palette(program);
            break;
        case MenuChoice::CURSOR:
            cursor(program);
            break;
        case MenuChoice::FILTERS:
            filters::filters_menu({.store = program.store, .image = state.image, .display = state.display}, dos);
            // Whatever the filters did to the image, the next histogram is counted afresh.
            state.histogram_cache.invalidate();
            break;
        case MenuChoice::MULTI_IMAGE:
            multi::multi_image_command({.store = program.store,
                                        .image = state.image,
                                        .display = state.display,
                                        .histogram_cache = state.histogram_cache,
                                        .selection = state.selection,
                                        .histogram_record = program.records.histogram,
                                        .record = program.records.multi_image},
                                       dos);
            break;
        case MenuChoice::TRANSECT:
            select(program, view::SelectionMode::SELECT_TRANSECT);
            break;
        case MenuChoice::SUBIMAGE:
            zoom(program, view::SelectionMode::SELECT_SUBIMAGE, view::DrawingMode::DRAW_SUBIMAGE);
            break;
        case MenuChoice::ZOOM:
            zoom(program, view::SelectionMode::SELECT_ZOOM, view::DrawingMode::DRAW_ZOOM);
            break;
        case MenuChoice::MISCELLANEOUS:
            utils::misc_command(
                {.store = program.store, .image = state.image, .display = state.display, .selection = state.selection},
                machine);
            break;
        case MenuChoice::END:
            break;
    }
}

void run_main_loop(ProgramState& program, pc::Machine& machine) {
    image::SharedState& state = program.state;
    for (;;) {
        main_menu(program, machine.dos);
        // An image loaded since the graphics screen was last reset: clear both pages once.
        if (image::pages_stale(state.image, state.display)) {
            ui::set_video_mode(ui::MODE_EGA);
            state.display.note_pages_cleared();
        }
        if (state.menu_choice == code_of(MenuChoice::END)) return;
        dispatch_choice(program, machine);
    }
}

}  // namespace shell
