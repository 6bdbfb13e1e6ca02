/*
 * Rewrites the image in memory as a*A + b*B + c: run_engine_pass supplies each pair of lines, and
 * the callback combines, stores and reports them.
 */
#include "multi/engine_pass.h"

namespace multi {

void arithmetic_engine(EngineLines& lines, const Coefficients& coefficients, int& lines_out, int& pixels_out,
                       pc::DosError& error) {
    pixels_out = 0;
    int last = 0;
    int combined = 0;
    run_engine_pass(
        lines,
        [&](int line, int n) {
            arithmetic_line(std::span(lines.first).first(static_cast<size_t>(n)), lines.second, coefficients);
            image::store_line(lines.store, lines.second, line - 1, lines.dimensions.pixels);
            show_line_progress(lines.selection, line);
            last = line;
        },
        combined, error);
    lines_out = error == pc::DosError::NONE ? last : 0;
    if (error == pc::DosError::NONE) pixels_out = engine_width(lines);
}

}  // namespace multi
