// The palette editor's keys: Left and Right choose what Up and Down change, and
// every change reaches the palette registers at once.
#include "colour/palette_editor.h"

#include <cstddef>

#include "ui/dialog.h"
#include "ui/screen.h"
#include "view/display.h"

namespace colour {

namespace {

constexpr uint8_t SELECTED = 15;
constexpr uint8_t UNSELECTED = 7;
constexpr uint8_t ERASED = 0;
constexpr int HELP_PAGE = 44;

// Rows count from 1 and take 80 bytes, 640 pixels at one bit per plane: row 288 starts at 287 * 80
// = 22960. Element 0 is left as it was.
void refill_row_offsets(image::RowOffsets& row_offsets) {
    for (size_t y = 1; y < row_offsets.size(); ++y) row_offsets[y] = static_cast<int16_t>((y - 1) * 80);
}

// Reads the entry from the fourth selector, which must therefore be set before the call.
void take_levels_of_entry(PaletteEditorState& state) {
    const auto& levels = state.levels[static_cast<size_t>(state.entry())];
    for (size_t c = 0; c < 3; ++c) state.selectors[c] = levels[c];
}

// Left and Right: the selected column moves, wrapping round the four.
void move_column(PaletteEditorState& state, int step, const image::RowOffsets& row_offsets) {
    draw_brackets(state.column, state.value(state.column), UNSELECTED, row_offsets);
    // Adding ENTRY_COLUMN keeps the remainder from going negative: Left from column 1 gives (0 - 1
    // + 4) % 4 + 1 = 4, and Right from 4 gives (3 + 1 + 4) % 4 + 1 = 1.
    state.column = (state.column - 1 + step + ENTRY_COLUMN) % ENTRY_COLUMN + 1;
    draw_brackets(state.column, state.value(state.column), SELECTED, row_offsets);
    apply_entry_colour(state);
}

// Up and Down: the selected value steps, wrapping at 0 and the column's limit.
void step_value(PaletteEditorState& state, int step, const image::RowOffsets& row_offsets) {
    if (state.column == ENTRY_COLUMN) {
        // The entry left behind keeps the levels it was given.
        auto& levels = state.levels[static_cast<size_t>(state.entry())];
        // Must happen before the step, while entry() still names the old entry; otherwise its
        // edits would be missing from the gauges on returning to it.
        for (size_t c = 0; c < 3; ++c) levels[c] = state.selectors[c];
    }
    int16_t& value = state.value(state.column);
    // Erased before the value changes, since the brackets' position is worked out from the value.
    draw_brackets(state.column, value, ERASED, row_offsets);
    const int limit = SELECTOR_LIMITS[static_cast<size_t>(state.column - 1)];
    // With limit 3, Down from 0 gives (0 - 1 + 4) % 4 = 3 and Up from 3 gives 8 % 4 = 0.
    value = static_cast<int16_t>((value + step + limit + 1) % (limit + 1));
    show_new_value(state, row_offsets);
}

}  // namespace

void apply_entry_colour(PaletteEditorState& state) {
    // With a grey ramp the selectors still move, but neither the working copy nor a register
    // changes.
    if (state.working.grey_ramp != 0) return;
    const uint8_t value = encode_levels(state.selectors[0], state.selectors[1], state.selectors[2]);
    ui::change_palette_register(state.entry(), value, state.working);
}

// Expects the new value to be in place and the column's old brackets erased. A new entry changes
// no register: the gauge brackets are erased at the old levels, the levels are fetched, and the
// brackets are drawn again, in that order.
void show_new_value(PaletteEditorState& state, const image::RowOffsets& row_offsets) {
    draw_brackets(state.column, state.value(state.column), SELECTED, row_offsets);
    if (state.column != ENTRY_COLUMN) {
        apply_entry_colour(state);
    } else {
        // A new entry: the gauges show its levels.
        for (int c = RED_COLUMN; c <= BLUE_COLUMN; ++c) draw_brackets(c, state.value(c), ERASED, row_offsets);
        take_levels_of_entry(state);
        for (int c = RED_COLUMN; c <= BLUE_COLUMN; ++c) draw_brackets(c, state.value(c), UNSELECTED, row_offsets);
    }
    show_level_numbers(state);
}

void palette_editor(image::DisplaySettings& display) {
    image::RowOffsets& row_offsets = display.row_offsets;
    refill_row_offsets(row_offsets);
    PaletteEditorState state;
    decode_palette_levels(display.palette.registers, state.levels);
    // Edits go to this copy, so leaving with Esc has nothing to undo in the display's palette.
    state.working = display.palette;

    ui::set_video_mode_keep(ui::MODE_EGA);
    ui::show_page_1();
    ui::apply_palette(display.palette);
    draw_editor_screen(row_offsets);

    // The editor opens on entry 0, chosen before its levels are fetched.
    state.selectors[3] = 0;
    take_levels_of_entry(state);
    show_level_numbers(state);
    for (int c = RED_COLUMN; c <= BLUE_COLUMN; ++c) draw_brackets(c, state.value(c), UNSELECTED, row_offsets);
    state.column = ENTRY_COLUMN;
    draw_brackets(ENTRY_COLUMN, state.entry(), SELECTED, row_offsets);

    for (;;) {
        const int key = ui::read_key(ui::KeyFilter::MENU);
        if (key == ui::KEY_RIGHT) {
            move_column(state, 1, row_offsets);
        } else if (key == ui::KEY_LEFT) {
            move_column(state, -1, row_offsets);
        } else if (key == ui::KEY_UP) {
            step_value(state, 1, row_offsets);
        } else if (key == ui::KEY_DOWN) {
            step_value(state, -1, row_offsets);
        } else if (key == ui::KEY_H) {
            view::help_over_graphics(HELP_PAGE, state.working);
        } else if (key == ui::KEY_ENTER) {
            display.palette = state.working;
            break;
        } else if (key == ui::KEY_ESC) {
            break;
        }
    }

    ui::clear_status_rows();
    // Each column has one pair of brackets on the screen, at its current value, so these four
    // calls remove them all.
    for (int c = RED_COLUMN; c <= ENTRY_COLUMN; ++c) draw_brackets(c, state.value(c), ERASED, row_offsets);
}

}  // namespace colour
