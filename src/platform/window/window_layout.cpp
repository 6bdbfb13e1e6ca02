#include "platform/window/window_layout.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>

namespace pc {

void shown_size(int frame_width_px, int frame_height_px, bool square_pixels, int& width_px, int& height_px) {
    width_px = frame_width_px;
    height_px = square_pixels ? frame_height_px : frame_width_px * 3 / 4;
}

void fit_picture(int shown_width_px, int shown_height_px, int output_width_px, int output_height_px,
                 PictureRect& rect) {
    assert(shown_width_px > 0 && shown_height_px > 0 && "the picture has a size");
    int scale = std::min(output_width_px / shown_width_px, output_height_px / shown_height_px);
    if (scale >= 1) {
        rect.width_px = shown_width_px * scale;
        rect.height_px = shown_height_px * scale;
    } else {
        double shrink = std::min(static_cast<double>(output_width_px) / shown_width_px,
                                 static_cast<double>(output_height_px) / shown_height_px);
        rect.width_px = std::max(1, static_cast<int>(std::lround(shown_width_px * shrink)));
        rect.height_px = std::max(1, static_cast<int>(std::lround(shown_height_px * shrink)));
    }
    rect.x = (output_width_px - rect.width_px) / 2;
    rect.y = (output_height_px - rect.height_px) / 2;
}

PixelAspect shown_pixel_aspect(int frame_width_px, int frame_height_px, bool square_pixels) {
    if (square_pixels) return PixelAspect{1, 1};
    // On the 4:3 screen a pixel is (4 / 3) / (W / H) = 4H / 3W as wide as it is
    // tall. pHYs counts pixels per unit, so the narrower pixel gets the larger
    // count: x : y = 3W : 4H, which is 48 : 35 for 640 x 350 and 6 : 5 for 320 x 200.
    auto x = static_cast<uint32_t>(3 * frame_width_px);
    auto y = static_cast<uint32_t>(4 * frame_height_px);
    uint32_t common = std::gcd(x, y);
    return PixelAspect{x / common, y / common};
}

}  // namespace pc
