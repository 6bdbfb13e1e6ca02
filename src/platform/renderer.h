// Turns the visible screen into an RGB picture through the palette registers and
// the colour table (or the EGA's rgbRGB colours).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/video_adapter.h"

namespace pc {

struct Frame {
    int width_px = 0;
    int height_px = 0;
    std::vector<uint8_t> rgb;  // width_px * height_px * 3
};

// blink_on: the phase in which blinking text and the text cursor are shown.
void render_frame(const VideoAdapter& video, bool blink_on, Frame& frame);

inline constexpr int BLINK_HALF_PERIOD_MS = 267;

// Only text mode blinks: the cursor, and cells whose attribute has bit 7 set.
// A frontend whose screen shows nothing blinking need not wake for the phases.
bool something_blinks(const VideoAdapter& video);

}  // namespace pc
