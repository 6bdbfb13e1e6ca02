#include "shell/main_loop.h"

#include "colour/palette_editor.h"
#include "contrast/histogram_command.h"
#include "filters/filters_menu.h"
#include "multi/multi_image_menu.h"
#include "shell/main_menu.h"
#include "shell/modify_image_submenu.h"
#include "ui/screen.h"
#include "utils/misc_command.h"
#include "view/cursor.h"
#include "view/display.h"
#include "view/marker_selection.h"
#include "view/zoom.h"

namespace shell {

namespace {

constexpr int16_t CURSOR_FROM_MENU = 1;

void display(image::SharedState& s) {
    view::display_image(s.view, s.row_offsets, s.LUT, s.palette, s.exact_placement, s.line_buffer, s.dimensions,
                        s.bank_lines, s.page_selector);
}

void histogram(image::SharedState& s) {
    contrast::histogram_command(s.view, s.row_offsets, s.exact_placement, s.line_buffer, s.dimensions, s.bank_lines,
                                s.bar_heights, s.image_masked, s.histogram_key, s.LUT, s.palette, s.menu_choice,
                                s.left_limit, s.right_limit, s.histogram, s.statistics_valid);
}

// The palette editor works on EGA palette registers only; on a VGA the grey
// ramp stands in for them and the choice does nothing.
void modify_palette(image::SharedState& s) {
    if (s.palette.grey_ramp != 0) return;
    ui::set_video_mode(ui::MODE_EGA);
    view::show_half_size_image(s.view, s.row_offsets, s.LUT, s.palette, s.exact_placement, s.line_buffer, s.dimensions,
                               s.image_displayed);
    colour::palette_editor(s.palette, s.row_offsets);
    if (s.image_displayed) {
        ui::set_video_mode(ui::MODE_EGA);
        display(s);
    }
}

// Transect, subimage and zoom all start with the selection tool in the mode of zoom_kind.
void select(image::SharedState& s, int16_t kind) {
    s.zoom_kind = kind;
    // Only a box accepted in this selection may start the drawing.
    s.zoom_selected = false;
    view::select_with_markers(s.view, s.row_offsets, s.selection_box, s.zoom_selected, s.zoom_kind, s.palette,
                              s.dimensions);
}

void zoom(image::SharedState& s, int16_t kind, int16_t drawing_mode) {
    select(s, kind);
    if (!s.zoom_selected) return;
    view::zoom_command(s.view, s.line_buffer, s.bank_lines, s.dimensions, s.selection_box, s.LUT, s.row_offsets,
                       drawing_mode, s.exact_placement, s.palette);
}

}  // namespace

void dispatch_choice(image::SharedState& s) {
    switch (s.menu_choice) {
        case 4:
            s.image_displayed = true;
            ui::set_video_mode(ui::MODE_EGA);
            display(s);
            break;
        case 5:
        case 17:
        case 18:
        case 19:
            histogram(s);
            break;
        case 8:
            modify_palette(s);
            break;
        case 12:
            s.cursor_mode = CURSOR_FROM_MENU;
            view::run_cursor(s.view, s.dimensions, s.selection_box, s.row_offsets, s.LUT, s.palette, s.cursor_mode);
            break;
        case 13:
            filters::filters_menu(s.view, s.dimensions, s.selection_box, s.LUT, s.palette, s.exact_placement,
                                  s.image_displayed, s.image_loaded, s.page_selector);
            // Whatever the filters did to the image, the next histogram is counted afresh.
            s.histogram_key.first_line = -1;
            break;
        case 14:
            multi::multi_image_command(s.view, s.histogram_key, s.dimensions, s.row_offsets, s.LUT, s.palette,
                                       s.bar_heights, s.line_buffer, s.image_masked, s.image_loaded, s.selection_box,
                                       s.bank_lines, s.image_displayed, s.load_parity, s.exact_placement,
                                       s.screen_parity, s.histogram, s.statistics_valid, s.has_file_header);
            break;
        case 15:
            select(s, static_cast<int16_t>(view::SelectionMode::SELECT_TRANSECT));
            break;
        case CHOICE_SUBIMAGE:
            zoom(s, static_cast<int16_t>(view::SelectionMode::SELECT_SUBIMAGE), view::DRAW_SUBIMAGE);
            break;
        case CHOICE_ZOOM:
            zoom(s, static_cast<int16_t>(view::SelectionMode::SELECT_ZOOM), view::DRAW_ZOOM);
            break;
        case 16:
            utils::misc_command(s.view, s.dimensions, s.selection_box, s.LUT, s.palette, s.exact_placement,
                                s.image_displayed, s.image_loaded, s.line_buffer, s.bank_lines, s.vga_palette,
                                s.page_selector, s.header_text);
            break;
        default:
            break;
    }
}

void run_main_loop(image::SharedState& s, image::LoadSelection& load_selection) {
    for (;;) {
        main_menu(s.view, s.histogram_key, s.dimensions, s.selection_box, s.LUT, s.palette, s.menu_choice,
                  s.image_displayed, s.image_loaded, s.image_masked, s.load_parity, s.screen_parity, s.exact_placement,
                  s.line_buffer, s.has_file_header, s.header_text, load_selection);
        // An image loaded since the graphics screen was last reset: clear both pages once.
        if (s.load_parity == s.screen_parity) {
            ui::set_video_mode(ui::MODE_EGA);
            s.screen_parity = !s.screen_parity;
        }
        if (s.menu_choice == 0) return;
        dispatch_choice(s);
    }
}

}  // namespace shell
