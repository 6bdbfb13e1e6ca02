// The one pass every two-image engine makes: the second file opened before
// anything is stored, each of its selected lines read in turn beside the line
// in memory, and the image put back whole when the file fails half way.
#pragma once

#include <span>

#include "multi/line_engines.h"
#include "multi/second_file.h"

namespace multi {

// per_line(line, n) combines line (1-based, of the selection) of the image in
// memory, n pixels of it, with the second file's line now in lines.second.
// lines_out counts the lines combined.
template <class PerLine>
void run_engine_pass(EngineLines& lines, PerLine&& per_line, int& lines_out, pc::DosError& error) {
    lines_out = 0;
    SecondFileReader reader;
    error = open_second_file(lines.second_file, lines.selection, reader);
    if (error != pc::DosError::NONE) return;
    KeptImage kept;
    keep_image(lines.store, kept);
    const int n = engine_width(lines);
    const image::LoadSelection& s = lines.selection;
    int combined = 0;
    for (int line = s.first_line; line <= s.last_line; line += s.line_sample) {
        size_t got = 0;
        read_next_line(reader, lines.second, got);
        image::fetch_line(lines.store, lines.first, line - 1, lines.dimensions.pixels, 0, n);
        per_line(line, n);
        ++combined;
    }
    reader.file.close();
    if (reader.failed) {
        put_back_image(kept, lines.store);
        error = pc::DosError::IO_ERROR;
        return;
    }
    lines_out = combined;
}

}  // namespace multi
