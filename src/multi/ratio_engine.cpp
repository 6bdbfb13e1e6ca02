#include "multi/engine_pass.h"

namespace multi {

formats::FileResult ratio_engine(pc::Dos& dos, EngineLines& lines, const RatioScaling& scaling) {
    int c = 0;
    formats::FileResult result = run_engine_pass(dos, lines, [&](int, int n) {
        // The line in memory is read from column 0, as by the other engines.
        ratio_line(std::span(lines.first).first(static_cast<size_t>(n)), lines.second, scaling);
        image::store_line(lines.store, lines.first, c, n);
        ++c;
    });
    if (result.done()) result.pixels = engine_width(lines);
    return result;
}

}  // namespace multi
