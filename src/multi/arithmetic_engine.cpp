/*
 * Runs the shared progress pass with arithmetic_line, which leaves each result in the second line
 * for storing.
 */
#include "multi/engine_pass.h"

namespace multi {

formats::FileResult arithmetic_engine(pc::Dos& dos, EngineLines& lines, const Coefficients& coefficients) {
    return run_progress_pass(dos, lines, [&](std::span<const uint8_t> first, std::span<uint8_t> second) {
        arithmetic_line(first, second, coefficients);
    });
}

}  // namespace multi
