// Where the picture goes in the window: the shape the original monitor gave it
// (or square pixels), whole-number scaling wherever it fits.
#pragma once

#include "platform/common/png_writer.h"

namespace pc {

struct PictureRect {
    int x = 0;
    int y = 0;
    int width_px = 0;
    int height_px = 0;
};

// The picture's size at scale 1: 4:3 (640 x 350 shows as 640 x 480, 320 x 200
// as 320 x 240), or the frame itself with square pixels.
void shown_size(int frame_width_px, int frame_height_px, bool square_pixels, int& width_px, int& height_px);

// The largest whole multiple of the shown size that fits the output, centred;
// an output smaller than scale 1 gets the picture shrunk to fit, shape kept.
void fit_picture(int shown_width_px, int shown_height_px, int output_width_px, int output_height_px, PictureRect& rect);

// The shape of one frame pixel as shown, for the pHYs chunk of a screenshot.
PixelAspect shown_pixel_aspect(int frame_width_px, int frame_height_px, bool square_pixels);

}  // namespace pc
