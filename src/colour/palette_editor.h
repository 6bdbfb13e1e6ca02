// The palette editor: the 16 palette registers changed one colour component at
// a time beside the half-size image.
#pragma once

#include <array>
#include <cstdint>

#include "colour/palette_levels.h"
#include "image/shared_state.h"

namespace colour {

// Runs on graphics page 1 over the half-size image the caller drew. Enter keeps
// the edited registers in the display's palette; Esc leaves it as it was. The
// display's rows are filled for the editor's screen.
void palette_editor(image::DisplaySettings& display);

// The editor's selectors: the column the Up and Down keys change (1 red,
// 2 green, 3 blue, 4 entry) and the four values.
inline constexpr int RED_COLUMN = 1;
inline constexpr int BLUE_COLUMN = 3;
inline constexpr int ENTRY_COLUMN = 4;
inline constexpr std::array<int16_t, 4> SELECTOR_LIMITS{3, 3, 3, 15};

struct PaletteEditorState {
    LevelTable levels{};
    // All changes go here first; Enter copies it into the palette.
    ui::PaletteRecord working{};
    std::array<int16_t, 4> selectors{};  // r, g, b, e
    int column = ENTRY_COLUMN;
    int16_t& value(int c) { return selectors[static_cast<size_t>(c - 1)]; }
    int16_t entry() const { return selectors[3]; }
};

// Writes the register of the selected entry from r, g and b and loads all 16
// registers (and the border) from the working copy.
void apply_entry_colour(PaletteEditorState& state);
// The redisplay after Up or Down changed the selected column's value.
void show_new_value(PaletteEditorState& state, const image::RowOffsets& row_offsets);

// The editor's screen pieces on page 1.
void draw_editor_screen(const image::RowOffsets& row_offsets);
// The two bracket lines beside the band of value in a column.
void draw_brackets(int column, int value, uint8_t colour, const image::RowOffsets& row_offsets);
void show_level_numbers(const PaletteEditorState& state);

}  // namespace colour
