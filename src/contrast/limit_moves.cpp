/*
 * Moves either limit by one index and keeps four things in step with it: the bar colour, the
 * running percentage sum, the stored column and the readout. The limits and their record belong to
 * the caller and are changed through references. In the key switch a finished step returns, while
 * a step that would break a bound leaves the switch and reaches the bell at the end.
 */
#include "contrast/limit_moves.h"

#include <cassert>

#include "contrast/histogram_plot.h"
#include "contrast/readouts.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace contrast {

namespace {

// Equals bar_column(limit - 1), as limits count from 1: limit 1 gives column 65 and limit 256
// gives 575.
int16_t limit_column(int16_t limit) {
    return static_cast<int16_t>(2 * limit + 63);
}

void redraw_limit_bar(const LimitScreen& screen, int16_t limit, const BarColours& colours) {
    draw_bar(limit - 1, screen.bar_heights, colours, screen.row_offsets);
}

}  // namespace

void reset_limits(int16_t& left_limit, int16_t& right_limit, LimitState& limits) {
    left_limit = 1;
    right_limit = 256;
    // The default record already holds the columns that belong to limits 1 and 256, so limits and
    // record are reset together.
    limits = LimitState{};
}

void move_limit(const LimitScreen& screen, int key, int16_t& left_limit, int16_t& right_limit, LimitState& limits) {
    assert(1 <= left_limit && left_limit < right_limit && right_limit <= 256 && "limits keep 1 <= L < R <= 256");
    // On the stretch screen a sum counts the values the limit has passed over;
    // on the mask screen it counts the values outside the limit, which the
    // masking blanks. The two differ by which of old and new value is added.
    const bool mask = screen.mode == HistogramMode::MASK_RANGE;
    const auto& pct = screen.percentages;
    constexpr int CAPS_LEFT = ui::KEY_LEFT + ui::CAPS_LOCK_ADD;
    constexpr int CAPS_RIGHT = ui::KEY_RIGHT + ui::CAPS_LOCK_ADD;
    switch (key) {
        case ui::KEY_LEFT: {
            // Checked before anything changes, so a refused step leaves limit, bar and sum as they
            // were.
            if (left_limit == 1) break;
            const int16_t old_limit = left_limit;
            --left_limit;
            // Moving outwards releases the old value, so its bar turns plain; the new one already
            // has the limit colour.
            redraw_limit_bar(screen, old_limit, PLAIN_BAR);
            // Takes off what the opposite step added. From 6 back to 5 the stretch screen
            // subtracts pct[5] and the mask screen pct[4], the same entries that 5 to 6 added.
            limits.left_sum = static_cast<int16_t>(limits.left_sum - pct[mask ? left_limit - 1 : old_limit - 1]);
            limits.left_column = limit_column(left_limit);
            write_left_readout(screen.mode, left_limit, limits.left_sum);
            return;
        }
        case ui::KEY_RIGHT: {
            // The limits may become neighbours but not meet.
            if (left_limit + 1 == right_limit) break;
            const int16_t old_limit = left_limit;
            ++left_limit;
            // Moving inwards marks the new bar and leaves the old one coloured, so the whole range
            // behind the limit stays marked.
            redraw_limit_bar(screen, left_limit, LEFT_LIMIT_BAR);
            limits.left_sum = static_cast<int16_t>(limits.left_sum + pct[mask ? old_limit - 1 : left_limit - 1]);
            limits.left_column = limit_column(left_limit);
            write_left_readout(screen.mode, left_limit, limits.left_sum);
            return;
        }
        case CAPS_LEFT: {
            if (right_limit - 1 == left_limit) break;
            const int16_t old_limit = right_limit;
            --right_limit;
            redraw_limit_bar(screen, right_limit, RIGHT_LIMIT_BAR);
            // From 256 to 255 the stretch screen adds pct[254], the new value, and the mask screen
            // pct[255], the value now outside.
            limits.right_sum = static_cast<int16_t>(limits.right_sum + pct[mask ? old_limit - 1 : right_limit - 1]);
            limits.right_column = limit_column(right_limit);
            write_right_readout(screen.mode, right_limit, limits.right_sum);
            return;
        }
        case CAPS_RIGHT: {
            if (right_limit == 256) break;
            const int16_t old_limit = right_limit;
            ++right_limit;
            redraw_limit_bar(screen, old_limit, PLAIN_BAR);
            limits.right_sum = static_cast<int16_t>(limits.right_sum - pct[mask ? right_limit - 1 : old_limit - 1]);
            limits.right_column = limit_column(right_limit);
            write_right_readout(screen.mode, right_limit, limits.right_sum);
            return;
        }
        default:
            assert(false && "move_limit takes only the four arrow codes");
            return;
    }
    ui::bell();
}

}  // namespace contrast
