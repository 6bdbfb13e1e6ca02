/*
 * Wires the program's one shared state, the image store and the load selection into a separate
 * record for each command. The records refer to the same items, so what one command changes
 * through its record, the next finds through its own. The main loop relies on this too: it sets
 * zoom_kind in the state before running the selection tool, and reads zoom_selected there
 * afterwards.
 */
#include "shell/command_items.h"

namespace shell {

CommandItems make_command_items(image::SharedState& s, image::ImageStore& store, image::LoadSelection& load_selection) {
    // The designators must follow the order in which CommandItems declares its members. Inside
    // each record the items go by position alone, so each list has to match its struct's
    // declaration order. The compiler catches a swap of different types, but not of two neighbours
    // of the same type: image_displayed, image_loaded and image_masked are all bool references in
    // the main menu's record, and exchanging them would still build.
    return CommandItems{
        .main_menu = {store, s.view, s.histogram_key, s.dimensions, s.selection_box, s.LUT, s.palette, s.menu_choice,
                      s.image_displayed, s.image_loaded, s.image_masked, s.load_parity, s.screen_parity,
                      s.exact_placement, s.line_buffer, s.has_file_header, s.header_text, load_selection},
        .display = {store, s.view, s.row_offsets, s.LUT, s.palette, s.exact_placement, s.line_buffer, s.dimensions,
                    s.bank_lines, s.page_selector, s.image_displayed},
        .histogram = {store, s.view, s.row_offsets, s.exact_placement, s.line_buffer, s.dimensions, s.bank_lines,
                      s.bar_heights, s.image_masked, s.histogram_key, s.LUT, s.palette, s.menu_choice, s.left_limit,
                      s.right_limit, s.histogram, s.statistics_valid},
        .palette_editor = {s.palette, s.row_offsets},
        .cursor = {store, s.view, s.dimensions, s.selection_box, s.row_offsets, s.LUT, s.palette, s.cursor_mode},
        .filters = {store, s.view, s.dimensions, s.selection_box, s.LUT, s.palette, s.exact_placement,
                    s.image_displayed, s.image_loaded, s.page_selector, s.line_buffer, s.row_offsets, s.bank_lines},
        .multi_image = {store,
                        s.view,
                        s.histogram_key,
                        s.dimensions,
                        s.row_offsets,
                        s.LUT,
                        s.palette,
                        s.bar_heights,
                        s.line_buffer,
                        s.image_masked,
                        s.image_loaded,
                        s.selection_box,
                        s.bank_lines,
                        s.image_displayed,
                        s.load_parity,
                        s.exact_placement,
                        s.screen_parity,
                        s.histogram,
                        s.statistics_valid,
                        s.has_file_header,
                        s.header_text,
                        load_selection},
        .selection = {store, s.view, s.row_offsets, s.selection_box, s.zoom_selected, s.zoom_kind, s.palette,
                      s.dimensions, s.LUT},
        .zoom = {store, s.view, s.line_buffer, s.bank_lines, s.dimensions, s.selection_box, s.LUT, s.row_offsets,
                 s.exact_placement, s.palette},
        .misc = {store, s.view, s.dimensions, s.selection_box, s.LUT, s.palette, s.exact_placement, s.image_displayed,
                 s.image_loaded, s.line_buffer, s.bank_lines, s.vga_palette, s.page_selector, s.header_text,
                 s.row_offsets},
    };
}

}  // namespace shell
