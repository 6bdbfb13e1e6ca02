// The progress bar of the command-line engines: drawn on standard error when
// that is a terminal, and nothing at all when it is a file or a pipe, so that
// logs and scripts see only the messages.
#pragma once

#include <string>

#include "hosttools/commandline/progress.h"

namespace hosttools {

class ProgressBar final : public Progress {
public:
    // Draws nothing unless standard error is a terminal.
    explicit ProgressBar(std::string label);
    // Forced on or off, as a test needs it.
    ProgressBar(std::string label, bool on_terminal);
    // Takes the bar off the line, so that a message after it stands alone.
    ~ProgressBar() override;

    // done of total units; redrawn only when the percentage changes.
    void show(long long done, long long total) override;
    void finish() override;
    // The bar is taken off the line either way.
    void succeeded() override {}

private:
    std::string label_;
    bool on_terminal_ = false;
    int shown_ = -1;
};

// The text of the bar at percent: the label, 30 cells, the percentage.
std::string progress_bar_text(const std::string& label, int percent);

}  // namespace hosttools
