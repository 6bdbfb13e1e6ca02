/*
 * Draws a one-line bar on standard error by returning to the start of the line and writing over
 * it, and wipes it with blanks at the end. The last percentage drawn, or -1 for none, decides
 * whether show redraws and whether finish has anything to wipe.
 */
#include "hosttools/commandline/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "hosttools/commandline/progress_ticks.h"

namespace hosttools {

namespace {

constexpr int BAR_CELLS = 30;

}  // namespace

std::string progress_bar_text(const std::string& label, int percent) {
    percent = std::clamp(percent, 0, 100);
    // Rounds down: 50 % fills 15 cells and 99 % fills 29, so the bar is full only at 100 %.
    const int filled = percent * BAR_CELLS / 100;
    std::string text = label + " [";
    text.append(static_cast<size_t>(filled), '#');
    text.append(static_cast<size_t>(BAR_CELLS - filled), ' ');
    text += "] ";
    const std::string number = std::to_string(percent);
    // Pads the number to three places, so the text is equally long at every percentage; finish
    // relies on that.
    text.append(3 - std::min<size_t>(3, number.size()), ' ');
    return text + number + " %";
}

std::unique_ptr<Progress> tool_progress(ProgressKind kind, std::string label) {
    if (kind == ProgressKind::TICKS) return std::make_unique<ProgressTicks>();
    return std::make_unique<ProgressBar>(std::move(label));
}

ProgressBar::ProgressBar(std::string label) : ProgressBar(std::move(label), ::isatty(STDERR_FILENO) == 1) {}

ProgressBar::ProgressBar(std::string label, bool on_terminal) : label_(std::move(label)), on_terminal_(on_terminal) {}

ProgressBar::~ProgressBar() {
    finish();
}

void ProgressBar::show(long long done, long long total) {
    if (!on_terminal_ || total <= 0) return;
    const auto percent = static_cast<int>(std::clamp(done, 0LL, total) * 100 / total);
    if (percent == shown_) return;
    shown_ = percent;
    std::fprintf(stderr, "\r%s", progress_bar_text(label_, percent).c_str());
    std::fflush(stderr);
}

void ProgressBar::finish() {
    // Makes a second call harmless, such as the destructor's after an explicit finish.
    if (!on_terminal_ || shown_ < 0) return;
    const std::string blank(progress_bar_text(label_, 100).size(), ' ');
    std::fprintf(stderr, "\r%s\r", blank.c_str());
    std::fflush(stderr);
    shown_ = -1;
}

}  // namespace hosttools
