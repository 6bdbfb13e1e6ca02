// The screens of the histogram command, each handed the command's items.
#pragma once

#include <array>
#include <cstdint>

#include "contrast/histogram_command.h"
#include "contrast/histogram_state.h"
#include "image/shared_state.h"

namespace contrast {

// Makes histogram, bar heights and percentages current for the context's view.
void refresh_histogram(HistogramItems& context);

void run_histogram_view(HistogramItems& context);
void run_linear_stretch(HistogramItems& context);
void run_equalisation(HistogramItems& context);
void run_manual_stretch(HistogramItems& context);
// Returns the key that ended the screen, Enter or Esc.
int run_mask_range(HistogramItems& context);

// Text mode over page 1 with the help page of the mode, then back to the
// graphics mode; the caller redraws its screen.
void run_help_sequence(int help_page, HistogramMode mode, const ui::PaletteRecord& palette);

// Shows the view through table on page 1 and waits for a key.
void display_through(const HistogramItems& context, const image::Lut& table);

}  // namespace contrast
