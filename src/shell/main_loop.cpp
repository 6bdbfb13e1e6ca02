#include "shell/main_loop.h"

#include "filters/filters_menu.h"
#include "platform/machine.h"
#include "shell/command_items.h"
#include "ui/screen.h"
#include "utils/misc_command.h"

namespace shell {

namespace {

// The palette editor works on EGA palette registers only; on a VGA the grey
// ramp stands in for them and the choice does nothing.
void modify_palette(ProgramState& program) {
    if (program.state.display.palette.grey_ramp != 0) return;
    ui::set_video_mode(ui::MODE_EGA);
    view::show_half_size_image(display_items(program));
    colour::PaletteEditorItems editor = palette_editor_items(program);
    colour::palette_editor(editor);
    if (program.state.image.image_displayed) {
        ui::set_video_mode(ui::MODE_EGA);
        view::display_image(display_items(program));
    }
}

// Transect, subimage and zoom all start with the selection tool in the mode of zoom_kind.
void select(ProgramState& program, view::SelectionMode mode) {
    program.state.selection.zoom_kind = mode;
    // Only a box accepted in this selection may start the drawing.
    program.state.selection.zoom_selected = false;
    view::SelectionItems selection = selection_items(program);
    view::select_with_markers(selection);
}

void zoom(ProgramState& program, view::SelectionMode mode, int16_t drawing_mode) {
    select(program, mode);
    if (!program.state.selection.zoom_selected) return;
    view::ZoomItems items = zoom_items(program);
    view::zoom_command(items, drawing_mode);
}

}  // namespace

void dispatch_choice(ProgramState& program) {
    image::SharedState& state = program.state;
    switch (static_cast<MenuChoice>(state.menu_choice)) {
        case MenuChoice::DISPLAY_IMAGE:
            state.image.image_displayed = true;
            ui::set_video_mode(ui::MODE_EGA);
            view::display_image(display_items(program));
            break;
        case MenuChoice::HISTOGRAM:
        case MenuChoice::LINEAR_STRETCH:
        case MenuChoice::EQUALISATION:
        case MenuChoice::MANUAL_STRETCH: {
            contrast::HistogramItems items = histogram_items(program);
            contrast::histogram_command(items);
            break;
        }
        case MenuChoice::MODIFY_PALETTE:
            modify_palette(program);
            break;
        case MenuChoice::CURSOR: {
            state.selection.cursor_mode = image::CursorMode::FROM_MENU;
            view::CursorItems items = cursor_items(program);
            view::run_cursor(items);
            break;
        }
        case MenuChoice::FILTERS: {
            filters::FiltersItems items{
                .store = program.store, .image = state.image, .display = state.display, .selection = state.selection};
            filters::filters_menu(items, pc::machine().dos);
            // Whatever the filters did to the image, the next histogram is counted afresh.
            state.histogram_cache.histogram_key.first_line = -1;
            break;
        }
        case MenuChoice::MULTI_IMAGE: {
            multi::MultiImageItems items{.store = program.store,
                                         .image = state.image,
                                         .display = state.display,
                                         .histogram_cache = state.histogram_cache,
                                         .selection = state.selection,
                                         .histogram_record = program.records.histogram,
                                         .record = program.records.multi_image};
            multi::multi_image_command(items, pc::machine().dos);
            break;
        }
        case MenuChoice::TRANSECT:
            select(program, view::SelectionMode::SELECT_TRANSECT);
            break;
        case MenuChoice::SUBIMAGE:
            zoom(program, view::SelectionMode::SELECT_SUBIMAGE, view::DRAW_SUBIMAGE);
            break;
        case MenuChoice::ZOOM:
            zoom(program, view::SelectionMode::SELECT_ZOOM, view::DRAW_ZOOM);
            break;
        case MenuChoice::MISCELLANEOUS: {
            utils::MiscItems items{
                .store = program.store, .image = state.image, .display = state.display, .selection = state.selection};
            utils::misc_command(items, pc::machine());
            break;
        }
        case MenuChoice::END:
            break;
    }
}

void run_main_loop(ProgramState& program) {
    image::SharedState& state = program.state;
    MainMenuItems menu = main_menu_items(program);
    for (;;) {
        main_menu(menu);
        // An image loaded since the graphics screen was last reset: clear both pages once.
        if (state.image.load_parity == state.display.screen_parity) {
            ui::set_video_mode(ui::MODE_EGA);
            state.display.screen_parity = !state.display.screen_parity;
        }
        if (state.menu_choice == code_of(MenuChoice::END)) return;
        dispatch_choice(program);
    }
}

}  // namespace shell
