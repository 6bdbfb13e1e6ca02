// The manual stretch screen: the plot with a LUT strip under it, a colour
// legend beside it and a cursor over the 256 values.
#pragma once

#include "contrast/histogram_context.h"
#include "contrast/histogram_state.h"
#include "image/shared_state.h"

namespace contrast {

// Strip, legend, boundary ticks (from a fresh boundary list of the LUT) and
// selection marks.
void draw_manual_extras(HistogramItems& context);
// The white cursor line under the plot.
void draw_cursor_line(const HistogramItems& context);
// The white line and the cursor's bar drawn white.
void draw_cursor_marks(const HistogramItems& context);
// Puts back the strip column and the bar of the value the cursor leaves.
void erase_cursor_marks(const HistogramItems& context);
// The two white lines beside the legend block of the paint colour, or their erasure in colour 0.
void draw_selection_marks(const HistogramItems& context, uint8_t colour);
// The whole screen again after the help page.
void redraw_manual_stretch(HistogramItems& context);

// One key of the screen's loop; done is set by Esc.
// True when the key (Esc) ends the screen.
[[nodiscard]] bool handle_manual_key(HistogramItems& context, int key);

}  // namespace contrast
