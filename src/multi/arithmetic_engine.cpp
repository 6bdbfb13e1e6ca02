#include "multi/line_engines.h"

namespace multi {

void arithmetic_engine(EngineLines& lines, const Coefficients& coefficients, int& lines_out, int& pixels_out,
                       pc::DosError& error) {
    lines_out = 0;
    pixels_out = 0;
    SecondFileReader reader;
    error = open_second_file(lines.second_file, lines.selection, reader);
    if (error != pc::DosError::NONE) return;
    KeptImage kept;
    keep_image(lines.store, kept);
    const int n = engine_width(lines);
    const image::LoadSelection& s = lines.selection;
    int last = 0;
    for (int line = s.first_line; line <= s.last_line; line += s.line_sample) {
        size_t got = 0;
        read_next_line(reader, lines.second, got);
        image::fetch_line(lines.store, lines.first, line - 1, lines.dimensions.pixels, 0, n);
        arithmetic_line(std::span(lines.first).first(static_cast<size_t>(n)), lines.second, coefficients);
        image::store_line(lines.store, lines.second, line - 1, lines.dimensions.pixels);
        show_line_progress(s, line);
        last = line;
    }
    reader.file.close();
    if (reader.failed) {
        put_back_image(kept, lines.store);
        error = pc::DosError::IO_ERROR;
        return;
    }
    lines_out = last;
    pixels_out = n;
}

}  // namespace multi
