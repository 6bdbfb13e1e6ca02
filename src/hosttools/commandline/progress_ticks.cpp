/*
 * Writes the ticks passed since the last call and remembers the highest, so the line only ever
 * grows.
 */
#include "hosttools/commandline/progress_ticks.h"

#include <algorithm>

namespace hosttools {

namespace {

// 40 ticks of 2.5 %; every fourth is written as its percentage.
constexpr int TICKS = 40;

}  // namespace

// From -1 to 4 gives "0...10": ticks 0 and 4 are numbers, 1 to 3 are dots.
std::string progress_ticks_text(int from, int to) {
    std::string text;
    for (int tick = from + 1; tick <= to; ++tick)
        text += tick % 4 == 0 ? std::to_string(tick / 4 * 10) : std::string(".");
    if (to == TICKS && from < TICKS) text += " - done.\n";
    return text;
}

ProgressTicks::~ProgressTicks() {
    // True only for a line begun but not completed; the 40th tick has already ended its own.
    if (ticks_ >= 0 && ticks_ < TICKS) {
        std::fputc('\n', out_);
        std::fflush(out_);
    }
}

void ProgressTicks::show(long long done, long long total) {
    if (total <= 0) return;
    const auto tick = static_cast<int>(std::clamp(done, 0LL, total) * TICKS / total);
    // Also keeps succeeded() from writing the ending twice.
    if (tick <= ticks_) return;
    std::fputs(progress_ticks_text(ticks_, tick).c_str(), out_);
    std::fflush(out_);
    ticks_ = tick;
}

}  // namespace hosttools
