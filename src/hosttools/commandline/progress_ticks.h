// Progress as GDAL's utilities print it with -progress: a tick every 2.5 %,
// the tens as numbers, "0...10...20...30...40...50...60...70...80...90...100 - done."
// on standard output. Programs that run a tool (QGIS's Processing among them)
// read this line as it grows.
#pragma once

#include <cstdio>
#include <string>

#include "hosttools/commandline/progress.h"

namespace hosttools {

class ProgressTicks final : public Progress {
public:
    // Writes to standard output unless a test gives its own stream.
    explicit ProgressTicks(std::FILE* out = stdout) : out_(out) {}
    // Ends the line of a job that did not succeed.
    ~ProgressTicks() override;

    void show(long long done, long long total) override;
    // The ticks go to standard output, apart from the messages: nothing to take off.
    void finish() override {}
    void succeeded() override { show(1, 1); }

private:
    std::FILE* out_;
    int ticks_ = -1;  // the last tick written, 0 to 40
};

// The ticks from the one after `from` up to `to` (each 0 to 40), and " - done.\n" after the 40th.
std::string progress_ticks_text(int from, int to);

}  // namespace hosttools
