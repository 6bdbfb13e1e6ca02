/*
 * Gives the line engines two small figures: how many pixels of a line are combined, and what
 * percentage of the selection lies before a given line.
 */
#include <algorithm>
#include <cassert>
#include <string>

#include "multi/line_engines.h"
#include "ui/progress_line.h"

namespace multi {

int engine_width(const EngineLines& lines) {
    assert(lines.selection.line_sample >= 1 && lines.selection.first_line >= 1 &&
           (lines.selection.last_line - lines.selection.first_line) / lines.selection.line_sample <
               lines.dimensions.lines &&
           "the selection is the one the image in memory was loaded with");
    return std::min(selected_pixels(lines.selection), int{lines.dimensions.pixels});
}

void show_line_progress(const image::LoadSelection& selection, int line) {
    const int count = selection.last_line - selection.first_line + 1;
    const float share = static_cast<float>(line - selection.first_line) * (100.0f / static_cast<float>(count));
    ui::show_progress("percentage of image processed:   " + std::to_string(static_cast<int>(share)));
}

}  // namespace multi
