// The text boxes and values on rows 22-24 under the plot.
#pragma once

#include <cstdint>

#include "contrast/histogram_command.h"
#include "contrast/histogram_state.h"

namespace contrast {

// Value 0 ... 999 in 3 characters at (row, column) of page 0.
void write_number_3(int value, int row, int column, uint8_t colour);
// Value 0 ... 255,999 in 6 characters.
void write_number_6(uint32_t value, int row, int column, uint8_t colour);

// The inspection readout: value and its count.
void write_cursor_readout(int value, uint32_t count);
// Limit value and sum readouts of the stretch and mask screens.
void write_left_readout(HistogramMode mode, int left_limit, int left_sum);
void write_right_readout(HistogramMode mode, int right_limit, int right_sum);

// Boxes, templates and current values of the mode's screen. The inspection
// screen shows value and count of value_cursor; the limit screens their limits
// and sums.
void draw_readouts(HistogramMode mode, int value_cursor, uint32_t cursor_count, int left_limit, int right_limit,
                   const LimitState& limits);

}  // namespace contrast
