// The limit screen of radiometric masking: the two ranges of mask values that
// will be blanked, 0 ... l-1 and r+1 ... 255.
#include "contrast/histogram_context.h"
#include "contrast/limit_screen.h"
#include "ui/dialog.h"

namespace contrast {

namespace {

constexpr int HELP_PAGE = 46;

bool handle_mask_key(HistogramItems& context, int key) {
    (void)context;
    // Space is accepted here and does nothing.
    return key == ui::KEY_ENTER || key == ui::KEY_ESC;
}

}  // namespace

int run_mask_range(HistogramItems& context) {
    return run_limit_screen(
        context,
        LimitScreenLoop{.mode = HistogramMode::MASK_RANGE, .help_page = HELP_PAGE, .handle_key = handle_mask_key});
}

}  // namespace contrast
