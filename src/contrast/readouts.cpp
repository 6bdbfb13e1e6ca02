/*
 * Writes the text under the plot in two layers: fixed templates first, then the current numbers
 * over the blanks left in them. The column numbers in the write functions therefore belong to the
 * templates in draw_readouts, and the two have to change together. The limit functions can also be
 * called alone to refresh a number without redrawing its template. Limits are 1-based and shown as
 * limit - 1, whereas the inspection value is shown as passed.
 */
#include "contrast/readouts.h"

#include <array>
#include <string_view>

#include "ui/dialog.h"
#include "ui/screen.h"

namespace contrast {

namespace {

constexpr int READOUT_ROW = 23;
// Used by the mask screen only, on the row where the other screens have the lower edge of their
// boxes.
constexpr int SUM_ROW = 24;
constexpr uint8_t TEXT_COLOUR = 7;
constexpr uint8_t MASK_LOW_COLOUR = 9;
constexpr uint8_t MASK_HIGH_COLOUR = 12;

// The length comes from the view, so the text needs no terminating zero; the digit arrays below
// have none.
void write_text(std::string_view text, int row, int column, uint8_t colour) {
    ui::put_text(ui::TextCursor::STAYS, text, row, column, static_cast<int>(text.size()), colour);
}

// The frame spans rows 22 to 24 and so encloses the single text row 23.
void draw_box(int left, int right) {
    const ui::BoxRecord box{0, static_cast<int16_t>(left), 22, static_cast<int16_t>(right), 24, 2};
    ui::draw_frame(box, ui::FRAME_POPUP);
}

}  // namespace

void write_number_3(int value, int row, int column, uint8_t colour) {
    // The array is held in a local because the view only points into it and must stay valid during
    // the call.
    const std::array<char, 3> digits = ui::format_3(value);
    write_text(std::string_view(digits.data(), digits.size()), row, column, colour);
}

void write_number_6(uint32_t value, int row, int column, uint8_t colour) {
    const std::array<char, 6> digits = ui::format_6(value);
    write_text(std::string_view(digits.data(), digits.size()), row, column, colour);
}

void write_cursor_readout(int value, uint32_t count) {
    // Column 21 is the template's start at 17 plus the four characters of "N = ".
    write_number_3(value, READOUT_ROW, 21, TEXT_COLOUR);
    write_number_6(count, READOUT_ROW, 37, TEXT_COLOUR);
}

void write_left_readout(HistogramMode mode, int left_limit, int left_sum) {
    if (mode == HistogramMode::MASK_RANGE) {
        // The template starts at column 12 and has 18 characters before the blank number, hence
        // column 30. A left limit of 1 is shown as 0.
        write_number_3(left_limit - 1, READOUT_ROW, 30, MASK_LOW_COLOUR);
        write_number_3(left_sum, SUM_ROW, 30, MASK_LOW_COLOUR);
    } else {
        write_number_3(left_limit - 1, READOUT_ROW, 11, TEXT_COLOUR);
        write_number_3(left_sum, READOUT_ROW, 33, TEXT_COLOUR);
    }
}

void write_right_readout(HistogramMode mode, int right_limit, int right_sum) {
    if (mode == HistogramMode::MASK_RANGE) {
        write_number_3(right_limit - 1, READOUT_ROW, 62, MASK_HIGH_COLOUR);
        write_number_3(right_sum, SUM_ROW, 60, MASK_HIGH_COLOUR);
    } else {
        // "Right = " starts at 42 and is eight characters long, so the digits go to 50-52; a limit
        // of 256 replaces them with 255.
        write_number_3(right_limit - 1, READOUT_ROW, 50, TEXT_COLOUR);
        write_number_3(right_sum, READOUT_ROW, 73, TEXT_COLOUR);
    }
}

void draw_readouts(HistogramMode mode, int value_cursor, uint32_t cursor_count, int left_limit, int right_limit,
                   const LimitState& limits) {
    switch (mode) {
        case HistogramMode::HISTOGRAM_VIEW:
            draw_box(15, 25);
            draw_box(28, 44);
            write_text("N =   0", READOUT_ROW, 17, TEXT_COLOUR);
            // A hex escape takes in every hex digit that follows, so the character after it must
            // not be 0-9 or A-F; here the bracket ends it.
            write_text("\x9F(N) =      0", READOUT_ROW, 30, TEXT_COLOUR);
            write_cursor_readout(value_cursor, cursor_count);
            break;
        case HistogramMode::LINEAR_STRETCH:
            draw_box(2, 15);
            draw_box(16, 38);
            draw_box(40, 54);
            draw_box(55, 78);
            write_text("Left =   0", READOUT_ROW, 4, TEXT_COLOUR);
            write_text("\xE4 Left / \xE4 f =    %", READOUT_ROW, 18, TEXT_COLOUR);
            write_text("Right = 255", READOUT_ROW, 42, TEXT_COLOUR);
            write_text("\xE4 Right / \xE4 f =    %", READOUT_ROW, 57, TEXT_COLOUR);
            // Must follow the templates, whose placeholders would otherwise overwrite the real
            // limits and sums.
            write_right_readout(mode, right_limit, limits.right_sum);
            write_left_readout(mode, left_limit, limits.left_sum);
            break;
        case HistogramMode::MASK_RANGE:
            // The mask screen has no boxes.
            write_text("Mask range = 0 to   0 ", READOUT_ROW, 12, MASK_LOW_COLOUR);
            write_text("\xE4 Masked / \xE4 f =     %", SUM_ROW, 12, MASK_LOW_COLOUR);
            write_text("Mask range = 255 to 255", READOUT_ROW, 42, MASK_HIGH_COLOUR);
            write_text("\xE4 Masked / \xE4 f =     %", SUM_ROW, 42, MASK_HIGH_COLOUR);
            write_left_readout(mode, left_limit, limits.left_sum);
            write_right_readout(mode, right_limit, limits.right_sum);
            break;
        // These two modes have no readouts, so nothing is drawn for them.
        case HistogramMode::EQUALISATION:
        case HistogramMode::MANUAL_STRETCH:
            break;
    }
}

}  // namespace contrast
