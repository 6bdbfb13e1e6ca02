// The picture the page shows: the screen at the monitor's 4:3 shape (the very
// picture a screenshot holds), as RGBA rows for the page's canvas, in both blink
// phases, with the box in which the two phases differ. Between phases the page
// repaints only that box, so a blinking cursor costs a few cells, not a screen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/renderer.h"
#include "platform/video_adapter.h"

namespace pc {

struct PixelBox {
    int x_px = 0;
    int y_px = 0;
    int width_px = 0;
    int height_px = 0;
    bool empty() const { return width_px <= 0 || height_px <= 0; }
};

class PagePicture {
public:
    // Renders the screen anew, in the phase that shows the cursor, when it changed
    // since the last call. Returns true then.
    bool take(const VideoAdapter& video);
    // Renders the other blink phase of the screen last taken, once: between keys,
    // so that a key's frame pays for one phase only.
    void take_blink_phase(const VideoAdapter& video);

    bool blinks() const { return blinks_; }
    int width_px() const { return width_px_; }
    int height_px() const { return height_px_; }
    // The picture in the phase that shows blinking text and the cursor (on) or
    // hides them; the second only once take_blink_phase has made it.
    const std::vector<uint8_t>& rgba(bool blink_on) const { return blink_on || !blinks_ ? on_ : off_; }
    // Where the two phases differ; empty when nothing blinks (or the other phase is not made yet).
    PixelBox blink_box() const { return blink_box_; }

private:
    void shape(const VideoAdapter& video, bool blink_on, std::vector<uint8_t>& rgba);

    bool taken_ = false;
    uint64_t generation_ = 0;
    bool blinks_ = false;
    bool off_taken_ = false;
    int width_px_ = 0;
    int height_px_ = 0;
    Frame raw_;
    std::vector<uint8_t> on_;
    std::vector<uint8_t> off_;
    PixelBox blink_box_;
};

// The frame at the monitor's 4:3 shape, pixel for pixel the screenshots'
// monitor_shaped, as RGBA rows; width_px and height_px get the shape's size.
void monitor_shaped_rgba(const Frame& raw, std::vector<uint8_t>& rgba, int& width_px, int& height_px);

// The screen as it is now, in the phase that shows the cursor, at the monitor's
// 4:3 shape: a snapshot's picture.
void shape_screen(const VideoAdapter& video, std::vector<uint8_t>& rgba, int& width_px, int& height_px);

// The box of pixels in which two RGBA pictures of width_px differ; empty when they are equal.
PixelBox differing_box(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width_px);

}  // namespace pc
