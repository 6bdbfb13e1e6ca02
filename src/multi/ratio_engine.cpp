#include "multi/line_engines.h"

namespace multi {

void ratio_engine(EngineLines& lines, const RatioScaling& scaling, int& lines_out, int& pixels_out,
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
    int c = 0;
    for (int line = s.first_line; line <= s.last_line; line += s.line_sample) {
        size_t got = 0;
        read_next_line(reader, lines.second, got);
        // The line in memory is read from column 0, as by the other engines.
        image::fetch_line(lines.store, lines.first, line - 1, lines.dimensions.pixels, 0, n);
        ratio_line(std::span(lines.first).first(static_cast<size_t>(n)), lines.second, scaling);
        image::store_line(lines.store, lines.first, c, n);
        ++c;
    }
    reader.file.close();
    if (reader.failed) {
        put_back_image(kept, lines.store);
        error = pc::DosError::IO_ERROR;
        return;
    }
    lines_out = c;
    pixels_out = n;
}

}  // namespace multi
