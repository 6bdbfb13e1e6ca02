#include "multi/engine_pass.h"

namespace multi {

void ratio_engine(EngineLines& lines, const RatioScaling& scaling, int& lines_out, int& pixels_out,
                  pc::DosError& error) {
    pixels_out = 0;
    int c = 0;
    run_engine_pass(
        lines,
        [&](int, int n) {
            // The line in memory is read from column 0, as by the other engines.
            ratio_line(std::span(lines.first).first(static_cast<size_t>(n)), lines.second, scaling);
            image::store_line(lines.store, lines.first, c, n);
            ++c;
        },
        lines_out, error);
    if (error == pc::DosError::NONE) pixels_out = engine_width(lines);
}

}  // namespace multi
