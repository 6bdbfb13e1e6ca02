#include "platform/web/page_picture.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/common/monitor_shape.h"

namespace pc {

// The monitor's shape as the screenshots have it (each output row the
// area-weighted mean of the source rows it covers, rounded), straight into RGBA
// and in whole numbers: with the source's height over the output's as p / q in
// lowest terms, row r covers source rows [r p / q, (r + 1) p / q), every weight
// is a whole number of 1 / q, and the mean is a sum over p. For an odd p that
// mean is never a half, so it rounds as the screenshots' own reckoning does; an
// even p (a shape no mode has) takes the screenshots' own code.
void monitor_shaped_rgba(const Frame& raw, std::vector<uint8_t>& rgba, int& width_px, int& height_px) {
    width_px = raw.width_px;
    height_px = raw.width_px * 3 / 4;
    const int divisor = raw.height_px > 0 && height_px > 0 ? std::gcd(raw.height_px, height_px) : 1;
    const int p = raw.height_px / divisor;
    const int q = height_px / divisor;
    const size_t pixels = static_cast<size_t>(width_px) * static_cast<size_t>(std::max(height_px, 0));
    rgba.resize(pixels * 4);
    if (raw.height_px <= 0 || height_px <= 0 || p % 2 == 0) {
        const Frame shaped = monitor_shaped(raw);
        width_px = shaped.width_px;
        height_px = shaped.height_px;
        const size_t shaped_pixels = static_cast<size_t>(width_px) * static_cast<size_t>(height_px);
        rgba.resize(shaped_pixels * 4);
        for (size_t i = 0; i < shaped_pixels; ++i) {
            std::memcpy(&rgba[i * 4], &shaped.rgb[i * 3], 3);
            rgba[i * 4 + 3] = 255;
        }
        return;
    }
    const auto row_bytes = static_cast<size_t>(width_px) * 3;
    std::vector<int> sums(row_bytes);
    for (int r = 0; r < height_px; ++r) {
        const int top = r * p;
        const int bottom = top + p;
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = top / q; y * q < bottom && y < raw.height_px; ++y) {
            const int weight = std::min((y + 1) * q, bottom) - std::max(y * q, top);
            const uint8_t* source = raw.rgb.data() + static_cast<size_t>(y) * row_bytes;
            for (size_t i = 0; i < row_bytes; ++i) sums[i] += weight * source[i];
        }
        uint8_t* out = rgba.data() + static_cast<size_t>(r) * static_cast<size_t>(width_px) * 4;
        for (int x = 0; x < width_px; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int sum = sums[static_cast<size_t>(x) * 3 + static_cast<size_t>(c)];
                out[x * 4 + c] = static_cast<uint8_t>((2 * sum + p) / (2 * p));
            }
            out[x * 4 + 3] = 255;
        }
    }
}

void PagePicture::shape(const VideoAdapter& video, bool blink_on, std::vector<uint8_t>& rgba) {
    render_frame(video, blink_on, raw_);
    monitor_shaped_rgba(raw_, rgba, width_px_, height_px_);
}

bool PagePicture::take(const VideoAdapter& video) {
    const uint64_t generation = video.generation();
    if (taken_ && generation == generation_) return false;
    taken_ = true;
    generation_ = generation;
    blinks_ = something_blinks(video);
    shape(video, true, on_);
    blink_box_ = {};
    off_taken_ = false;
    return true;
}

void PagePicture::take_blink_phase(const VideoAdapter& video) {
    if (!blinks_ || off_taken_) return;
    off_taken_ = true;
    shape(video, false, off_);
    blink_box_ = differing_box(on_, off_, width_px_);
}

void shape_screen(const VideoAdapter& video, std::vector<uint8_t>& rgba, int& width_px, int& height_px) {
    Frame raw;
    render_frame(video, true, raw);
    monitor_shaped_rgba(raw, rgba, width_px, height_px);
}

PixelBox differing_box(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width_px) {
    if (width_px <= 0 || a.size() != b.size()) return {};
    const auto row_bytes = static_cast<size_t>(width_px) * 4;
    const auto rows = static_cast<int>(a.size() / row_bytes);
    int left = width_px, right = -1, top = rows, bottom = -1;
    for (int y = 0; y < rows; ++y) {
        const uint8_t* row_a = a.data() + static_cast<size_t>(y) * row_bytes;
        const uint8_t* row_b = b.data() + static_cast<size_t>(y) * row_bytes;
        if (std::memcmp(row_a, row_b, row_bytes) == 0) continue;
        top = std::min(top, y);
        bottom = y;
        for (int x = 0; x < width_px; ++x) {
            if (std::memcmp(row_a + x * 4, row_b + x * 4, 4) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (bottom < 0) return {};
    return PixelBox{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace pc
