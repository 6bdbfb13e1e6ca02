// The limit screen of radiometric masking: the two ranges of mask values that
// will be blanked, 0 ... l-1 and r+1 ... 255.
#include "contrast/histogram_context.h"
#include "contrast/limit_screen.h"
#include "ui/dialog.h"

namespace contrast {

namespace {

constexpr int HELP_PAGE = 46;

bool handle_mask_key(HistogramContext& context, int key) {
    if (key == ui::KEY_ENTER || key == ui::KEY_ESC) {
        // The caller learns from the mode variable how the screen ended.
        context.mode = static_cast<int16_t>(key);
        return true;
    }
    // Space is accepted here and does nothing.
    return false;
}

}  // namespace

void run_mask_range(HistogramContext& context) {
    run_limit_screen(
        context,
        LimitScreenLoop{.mode = HistogramMode::MASK_RANGE, .help_page = HELP_PAGE, .handle_key = handle_mask_key});
}

}  // namespace contrast
