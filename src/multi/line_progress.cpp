/*
 * Works out from the load selection how many pixels an engine combines per line and how far a pass
 * has come.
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
    ui::ProgressLine progress_line("percentage of image processed:   ", ui::PercentPrecision::SINGLE);
    progress_line.show(line - selection.first_line, selection.last_line - selection.first_line + 1);
}

}  // namespace multi
