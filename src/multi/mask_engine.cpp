#include <algorithm>

#include "multi/line_engines.h"

namespace multi {

void mask_engine(EngineLines& lines, int low, int high, pc::DosError& error) {
    SecondFileReader reader;
    error = open_second_file(lines.second_file, lines.selection, reader);
    if (error != pc::DosError::NONE) return;
    KeptImage kept;
    keep_image(lines.store, kept);
    const auto n = static_cast<size_t>(engine_width(lines));
    const auto lo = static_cast<uint8_t>(std::clamp(low, 0, 255));
    const auto hi = static_cast<uint8_t>(std::clamp(high, 0, 255));
    const image::LoadSelection& s = lines.selection;
    for (int line = s.first_line; line <= s.last_line; line += s.line_sample) {
        size_t got = 0;
        read_next_line(reader, lines.second, got);
        image::fetch_line(lines.store, lines.first, line - 1, lines.dimensions.pixels, 0, static_cast<int>(n));
        mask_line(std::span(lines.first).first(n), lines.second, lo, hi);
        image::store_line(lines.store, lines.second, line - 1, lines.dimensions.pixels);
    }
    reader.file.close();
    if (reader.failed) {
        put_back_image(kept, lines.store);
        error = pc::DosError::IO_ERROR;
        return;
    }
}

}  // namespace multi
