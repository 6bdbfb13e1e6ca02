// The items histogram_command was handed, bundled so that each screen of the
// command takes them as one argument, and the screens themselves.
#pragma once

#include <array>
#include <cstdint>

#include "contrast/histogram_command.h"
#include "contrast/histogram_state.h"
#include "image/shared_state.h"

namespace contrast {

struct HistogramContext {
    const image::ViewRecord& view;
    const image::RowOffsets& row_offsets;
    const bool& exact_placement;
    image::LineBuffer& line_buffer;
    const image::Dimensions& dimensions;
    const int16_t& bank_lines;
    std::array<int16_t, VALUES>& bar_heights;
    const bool& image_masked;
    image::HistogramKey& histogram_key;
    image::Lut& LUT;
    const ui::PaletteRecord& palette;
    int16_t& mode;
    int16_t& left_limit;
    int16_t& right_limit;
    std::array<uint32_t, VALUES>& histogram;
    bool& statistics_valid;
    HistogramRecord& record;
};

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
