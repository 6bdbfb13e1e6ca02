// The items histogram_command was handed, bundled so that each screen of the
// command takes them as one argument, and the screens themselves.
#pragma once

#include <array>
#include <cstdint>

#include "contrast/histogram_command.h"
#include "contrast/histogram_state.h"
#include "image/shared_state.h"

namespace contrast {

// The command's items with its own record, as one argument for each screen of
// the command.
using HistogramContext = HistogramItems;

// Makes histogram, bar heights and percentages current for the context's view.
void refresh_histogram(HistogramContext& context);

void run_histogram_view(HistogramContext& context);
void run_linear_stretch(HistogramContext& context);
void run_equalisation(HistogramContext& context);
void run_manual_stretch(HistogramContext& context);
void run_mask_range(HistogramContext& context);

// Text mode over page 1 with the help page of the mode, then back to the
// graphics mode; the caller redraws its screen.
void run_help_sequence(int help_page, HistogramMode mode, const ui::PaletteRecord& palette);

// Shows the view through table on page 1 and waits for a key.
void display_through(const HistogramContext& context, const image::Lut& table);

}  // namespace contrast
