#include "engines/filter_ring.h"

#include <array>
#include <cstddef>
#include <vector>

namespace filters {

namespace {

bool going(const LineStreams& streams) {
    return !streams.keep_going || streams.keep_going();
}

}  // namespace

int progress_percentage(int k, int lines) {
    return static_cast<int>(k * (100.0 / lines));
}

void filter_lines(const LineOperation& operation, int lines, int pixels, LineStreams& streams) {
    if (lines < 1 || pixels < 1) return;
    const auto width = static_cast<size_t>(pixels);
    // Buffers 0-2 hold the three most recent input lines, buffer 3 the output line.
    std::array<std::vector<uint8_t>, 4> buffers;
    for (auto& buffer : buffers) buffer.assign(width, 0);

    if (lines < 3) {
        // Too few lines for a neighbourhood: the image passes unchanged.
        for (int l = 0; l < lines && going(streams); ++l) {
            streams.read_line(buffers[0]);
            streams.write_line(buffers[0]);
        }
        return;
    }

    streams.read_line(buffers[0]);
    streams.write_line(buffers[0]);
    streams.read_line(buffers[1]);
    streams.read_line(buffers[2]);
    // With the most recent line in buffer k, the line above the centre is in
    // buffer (k + 1) mod 3, the centre line in (k + 2) mod 3, the one below in k.
    int ring = 2;
    const auto filter_centre = [&] {
        operation(buffers[static_cast<size_t>((ring + 1) % 3)], buffers[static_cast<size_t>((ring + 2) % 3)],
                  buffers[static_cast<size_t>(ring)], buffers[3]);
        streams.write_line(buffers[3]);
    };
    if (!going(streams)) return;
    filter_centre();
    for (int k = 0; k <= lines - 4; ++k) {
        if (!going(streams)) return;
        if (streams.before_line) streams.before_line(k);
        ring = k % 3;
        streams.read_line(buffers[static_cast<size_t>(ring)]);
        filter_centre();
    }
    streams.write_line(buffers[static_cast<size_t>(ring)]);
}

void filter_line_pairs(const PairOperation& operation, int lines, int pixels, LineStreams& streams) {
    if (lines < 1 || pixels < 1) return;
    const auto width = static_cast<size_t>(pixels);
    // Buffers 0 and 1 take the input lines in turn, buffer 2 the output line.
    std::array<std::vector<uint8_t>, 3> buffers;
    for (auto& buffer : buffers) buffer.assign(width, 0);
    if (!going(streams)) return;
    streams.read_line(buffers[0]);
    int upper = 0;
    for (int k = 0; k + 1 < lines; ++k) {
        if (!going(streams)) return;
        if (streams.before_line) streams.before_line(k);
        const int lower = 1 - upper;
        streams.read_line(buffers[static_cast<size_t>(lower)]);
        operation(buffers[static_cast<size_t>(upper)], buffers[static_cast<size_t>(lower)], buffers[2]);
        streams.write_line(buffers[2]);
        upper = lower;
    }
    if (going(streams)) streams.write_line(buffers[static_cast<size_t>(upper)]);
}

}  // namespace filters
