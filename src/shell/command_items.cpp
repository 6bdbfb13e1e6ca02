/*
 * Picks out of the program's state the parts that the menu and the drawing commands need and hands
 * them over as records. Nothing is computed or changed here; members of the image, display,
 * selection and histogram cache owners are matched to record members by name. Several records name
 * the same fields, the palette and the row offsets for instance, so they are views of one shared
 * state rather than separate working sets. Designated initialisers must follow the order in which
 * a record declares its members, so reordering a record means reordering its initialiser here too.
 */
#include "shell/command_items.h"

namespace shell {

MainMenuItems main_menu_items(ProgramState& program) {
    image::SharedState& state = program.state;
    return MainMenuItems{.store = program.store,
                         .image = state.image,
                         .display = state.display,
                         .histogram_cache = state.histogram_cache,
                         .selection = state.selection,
                         .menu_choice = state.menu_choice};
}

view::DisplayItems display_items(ProgramState& program) {
    // Both aliases are const, so what is named through them is read-only. The line buffer is
    // therefore reached through program.state.image instead: through the alias it could not be
    // bound to a member that allows writing.
    const image::ImageSession& image = program.state.image;
    const image::DisplaySettings& display = program.state.display;
    return view::DisplayItems{.store = program.store,
                              .view = image.view,
                              .row_offsets = display.row_offsets,
                              .LUT = display.LUT,
                              .palette = display.palette,
                              .exact_placement = display.exact_placement,
                              .line_buffer = program.state.image.line_buffer,
                              .dimensions = image.dimensions,
                              .bank_lines = image.bank_lines,
                              .page_selector = display.page_selector,
                              .image_displayed = image.image_displayed};
}

// The limits are fields of the cache that is also handed over whole, so both routes lead to the
// same two values. The mode comes from menu_choice, so that field must still hold the command's
// code: 5 for the plain histogram, 17 to 19 for the stretches. main_menu sets it back to 1 when it
// starts.
contrast::HistogramItems histogram_items(ProgramState& program) {
    image::SharedState& state = program.state;
    return contrast::HistogramItems{.store = program.store,
                                    .image = state.image,
                                    .display = state.display,
                                    .cache = state.histogram_cache,
                                    .mode = state.menu_choice,
                                    .left_limit = state.histogram_cache.left_limit,
                                    .right_limit = state.histogram_cache.right_limit,
                                    .record = program.records.histogram};
}

// The editor gets display settings only, neither the image nor the store, so drawing an image
// around the editing is left to the caller.
colour::PaletteEditorItems palette_editor_items(ProgramState& program) {
    return colour::PaletteEditorItems{.palette = program.state.display.palette,
                                      .row_offsets = program.state.display.row_offsets};
}

view::CursorItems cursor_items(ProgramState& program) {
    image::SharedState& state = program.state;
    return view::CursorItems{.store = program.store,
                             .view = state.image.view,
                             .dimensions = state.image.dimensions,
                             .selection_box = state.selection.selection_box,
                             .row_offsets = state.display.row_offsets,
                             .LUT = state.display.LUT,
                             .palette = state.display.palette,
                             .cursor_mode = state.selection.cursor_mode};
}

// zoom_kind and zoom_selected are the state's own fields, shared by transect, subimage and zoom,
// so a value left by an earlier selection is still there when this record is filled.
view::SelectionItems selection_items(ProgramState& program) {
    image::SharedState& state = program.state;
    return view::SelectionItems{.store = program.store,
                                .view = state.image.view,
                                .row_offsets = state.display.row_offsets,
                                .selection_box = state.selection.selection_box,
                                .zoom_selected = state.selection.zoom_selected,
                                .zoom_kind = state.selection.zoom_kind,
                                .palette = state.display.palette,
                                .dimensions = state.image.dimensions,
                                .LUT = state.display.LUT};
}

// The box comes without zoom_selected, so this record cannot tell whether the box was accepted;
// the caller has to check that before zooming.
view::ZoomItems zoom_items(ProgramState& program) {
    image::SharedState& state = program.state;
    return view::ZoomItems{.store = program.store,
                           .view = state.image.view,
                           .line_buffer = state.image.line_buffer,
                           .bank_lines = state.image.bank_lines,
                           .dimensions = state.image.dimensions,
                           .selection_box = state.selection.selection_box,
                           .LUT = state.display.LUT,
                           .row_offsets = state.display.row_offsets,
                           .exact_placement = state.display.exact_placement,
                           .palette = state.display.palette};
}

}  // namespace shell
