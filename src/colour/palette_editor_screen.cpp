// The palette editor's screen on page 1: the three gauges, the entry bar, the
// brackets that mark the selected values and the level readouts.
#include <array>
#include <cassert>
#include <cstddef>

#include "colour/palette_editor.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace colour {

namespace {

constexpr int BOTTOM_ROW = 288;
constexpr int GAUGE_TOP_ROW = 225;
constexpr int GAUGE_EDGE_PIXELS = 64;
constexpr int GAUGE_EDGE_BYTES = 8;
constexpr int BAND_ROWS = 16;
constexpr int ENTRY_BAR_BYTE_COLUMN = 73;
constexpr uint8_t EDGE_COLOUR = 15;
constexpr ui::AttrWord READOUT_ATTR = 0x0107;
constexpr int READOUT_ROW = 23;

struct ColumnLayout {
    int left_bracket_x = 0;
    int right_bracket_x = 0;
    int gauge_left_x = 0;  // the gauge's vertical edges; its top and bottom run between them
    int gauge_right_x = 0;
    int readout_column = 0;
};

// Red, green, blue, entry.
constexpr std::array<ColumnLayout, 4> COLUMNS{{
    {109, 178, 111, 176, 19},
    {285, 354, 287, 352, 42},
    {461, 530, 463, 528, 63},
    {582, 601, 0, 0, 0},
}};

struct Label {
    std::string_view text;
    int column = 0;
    ui::BoxRecord frame;
};

constexpr std::array<Label, 3> LABELS{{
    {"Red =  0", 14, {1, 12, 22, 23, 24, 2}},
    {"Green =  0", 35, {1, 33, 22, 46, 24, 2}},
    {"Blue =  0", 57, {1, 55, 22, 67, 24, 2}},
}};

void draw_vertical(int x, int bottom_row, int pixels, uint8_t colour, const image::RowOffsets& row_offsets) {
    // draw_two_colour_column paints length + 1 pixels upward from its start row.
    ui::draw_two_colour_column_page_1(x, row_offsets[static_cast<size_t>(bottom_row)], pixels - 1, {colour, colour});
}

void draw_gauge(const ColumnLayout& layout, const image::RowOffsets& row_offsets) {
    // In write mode 2 every source byte names table[0], colour 15.
    std::array<uint8_t, 256> white{};
    white.fill(EDGE_COLOUR);
    const std::array<uint8_t, GAUGE_EDGE_PIXELS> source{};
    const int byte_column = (layout.gauge_left_x + 1) / 8;
    ui::set_write_mode_2();
    for (int row : {BOTTOM_ROW, GAUGE_TOP_ROW}) {
        ui::draw_groups(1, row_offsets[static_cast<size_t>(row)], byte_column, white, GAUGE_EDGE_BYTES, source.data());
    }
    ui::reset_write_mode();
    draw_vertical(layout.gauge_left_x, BOTTOM_ROW, GAUGE_EDGE_PIXELS, EDGE_COLOUR, row_offsets);
    draw_vertical(layout.gauge_right_x, BOTTOM_ROW, GAUGE_EDGE_PIXELS, EDGE_COLOUR, row_offsets);
}

}  // namespace

void draw_editor_screen(const image::RowOffsets& row_offsets) {
    for (const Label& label : LABELS) {
        ui::draw_frame(label.frame, ui::FRAME_POPUP);
        ui::put_text(ui::TextCursor::STAYS, label.text, READOUT_ROW, label.column, static_cast<int>(label.text.size()),
                     READOUT_ATTR);
    }
    // The entry bar: entry e fills the 16-row band of value e, so each entry shows in its own colour.
    std::array<uint8_t, 256> ramp{};
    for (size_t v = 0; v < ramp.size(); ++v) ramp[v] = static_cast<uint8_t>(v / 16);
    ui::set_write_mode_2();
    ui::draw_lut_bar(1, ENTRY_BAR_BYTE_COLUMN, row_offsets[BOTTOM_ROW], ramp);
    ui::reset_write_mode();
    for (size_t c = 0; c < 3; ++c) draw_gauge(COLUMNS[c], row_offsets);
}

void draw_brackets(int column, int value, uint8_t colour, const image::RowOffsets& row_offsets) {
    assert(column >= RED_COLUMN && column <= ENTRY_COLUMN && "the editor has four columns");
    assert(value >= 0 && value <= SELECTOR_LIMITS[static_cast<size_t>(column - 1)] && "the value has a band");
    const ColumnLayout& layout = COLUMNS[static_cast<size_t>(column - 1)];
    // Value v owns rows 273 - 16v ... 288 - 16v, 0 at the bottom.
    const int band_bottom = BOTTOM_ROW - BAND_ROWS * value;
    draw_vertical(layout.left_bracket_x, band_bottom, BAND_ROWS, colour, row_offsets);
    draw_vertical(layout.right_bracket_x, band_bottom, BAND_ROWS, colour, row_offsets);
}

void show_level_numbers(const PaletteEditorState& state) {
    for (size_t c = 0; c < 3; ++c) {
        const std::array<char, 3> digits = ui::format_3(state.selectors[c]);
        ui::put_text(ui::TextCursor::STAYS, std::string_view(digits.data(), digits.size()), READOUT_ROW,
                     COLUMNS[c].readout_column, 3, READOUT_ATTR);
    }
}

}  // namespace colour
