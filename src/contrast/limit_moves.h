// One step of one limit on the stretch and mask screens, with its bar, its
// range sum and its readout.
#pragma once

#include <cstdint>

#include "contrast/histogram_command.h"
#include "contrast/histogram_count.h"
#include "contrast/histogram_state.h"
#include "image/shared_state.h"
#include "ui/dialog.h"

namespace contrast {

struct LimitScreen {
    HistogramMode mode = HistogramMode::LINEAR_STRETCH;  // or MASK_RANGE
    const BarHeights& bar_heights;
    const ValuePercentages& percentages;
    const image::RowOffsets& row_offsets;
};

// The four keys move_limit takes: Left and Right, plain or with Caps Lock.
constexpr bool is_limit_key(int key) {
    return key == ui::KEY_LEFT || key == ui::KEY_RIGHT || key == ui::KEY_LEFT + ui::CAPS_LOCK_ADD ||
           key == ui::KEY_RIGHT + ui::CAPS_LOCK_ADD;
}

// key: 75 or 77 moves the left limit, 139 or 141 (Caps Lock) the right one.
// Keeps 1 <= left < right <= 256; a move past a bound beeps and changes nothing.
void move_limit(const LimitScreen& screen, int key, int16_t& left_limit, int16_t& right_limit, LimitState& limits);

// Starts a screen's limits: 1 and 256, sums 0.
void reset_limits(int16_t& left_limit, int16_t& right_limit, LimitState& limits);

}  // namespace contrast
