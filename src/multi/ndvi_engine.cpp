/*
 * Runs the NDVI line combination through the shared pass with progress, leaving the result in the
 * second line.
 */
#include "multi/engine_pass.h"

namespace multi {

formats::FileResult ndvi_engine(pc::Dos& dos, EngineLines& lines) {
    return run_progress_pass(
        dos, lines, [](std::span<const uint8_t> first, std::span<uint8_t> second) { ndvi_line(first, second); });
}

}  // namespace multi
