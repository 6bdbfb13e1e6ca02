// The streaming course every file filter follows, over plain byte lines: a ring
// of the three most recent input lines and one output line, whatever the
// number of lines. Where the lines come from and go to is the caller's.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace filters {

// Computes out from the line above, the centre line and the line below.
using LineOperation = std::function<void(std::span<const uint8_t> above, std::span<const uint8_t> centre,
                                         std::span<const uint8_t> below, std::span<uint8_t> out)>;

struct LineStreams {
    // Fills the next input line; what the input lacks reads as 0.
    std::function<void(std::span<uint8_t> line)> read_line;
    std::function<void(std::span<const uint8_t> line)> write_line;
    // Before each line k = 0 ... lines - 4 of the main pass; may be empty.
    std::function<void(int k)> before_line;
    // Asked before each line is computed: false ends the pass early (a failed write).
    std::function<bool()> keep_going;
};

// The first and last line are copied, every other line is operation's. Images
// of fewer than 3 lines are copied unchanged; pixels or lines below 1 move nothing.
void filter_lines(const LineOperation& operation, int lines, int pixels, LineStreams& streams);

// Computes out from a line and the one below it.
using PairOperation =
    std::function<void(std::span<const uint8_t> upper, std::span<const uint8_t> lower, std::span<uint8_t> out)>;

// The course of the gradient: every line but the last is operation's over it
// and the line below; the last line is copied. A single line is copied.
// before_line is called before each line k = 0 ... lines - 2.
void filter_line_pairs(const PairOperation& operation, int lines, int pixels, LineStreams& streams);

// The percentage shown before line k of a pass over lines lines.
int progress_percentage(int k, int lines);

}  // namespace filters
