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
// The result counts the lines combined.
template <class PerLine>
formats::FileResult run_engine_pass(pc::Dos& dos, EngineLines& lines, PerLine&& per_line) {
    SecondFileReader reader;
    if (const formats::FileResult opened = open_second_file(dos, lines.second_file, lines.selection, reader);
        !opened.done()) {
        return opened;
    }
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
        return formats::file_failure(formats::FileOutcome::READ_FAILED);
    }
    return formats::FileResult{.lines = combined};
}

// The pass of the engines that write combine(first, second) into the second
// line, store it in place and show their progress. The result counts the lines
// as the line number of the selection last combined.
template <class Combine>
formats::FileResult run_progress_pass(pc::Dos& dos, EngineLines& lines, Combine&& combine) {
    int last = 0;
    formats::FileResult result = run_engine_pass(dos, lines, [&](int line, int n) {
        combine(std::span(lines.first).first(static_cast<size_t>(n)), lines.second);
        image::store_line(lines.store, lines.second, line - 1, lines.dimensions.pixels);
        show_line_progress(lines.selection, line);
        last = line;
    });
    if (!result.done()) return result;
    result.lines = last;
    result.pixels = engine_width(lines);
    return result;
}

}  // namespace multi
