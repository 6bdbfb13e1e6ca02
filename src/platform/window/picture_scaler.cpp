/*
 * Scales an RGB frame to the output's size with two tables, one for columns and one for rows, that
 * say which frame pixels an output position blends. set_sizes() builds the tables and must run
 * before the others, with the size of the frame that draw() is given. output_rows() and
 * output_columns() turn a changed part of the frame into the output rectangle to redraw, and
 * draw() fills such a rectangle. draw() changes no member, so one set of tables serves any number
 * of rectangles.
 */
#include "platform/window/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pc {

std::vector<ScaleTap> scale_taps(int frame_size, int output_size) {
    std::vector<ScaleTap> taps(static_cast<size_t>(std::max(0, output_size)));
    // Without a frame size the taps stay zero, which also avoids dividing by it below.
    if (frame_size <= 0) return taps;
    // Whole multiples need no blending: 3 pixels shown as 6 take frame pixels 0, 0, 1, 1, 2, 2.
    if (output_size % frame_size == 0) {
        for (int i = 0; i < output_size; ++i)
            taps[static_cast<size_t>(i)].first = taps[static_cast<size_t>(i)].second = i / (output_size / frame_size);
        return taps;
    }
    // Enlarged by whole numbers to the next multiple, then sampled linearly at
    // the output pixels' centres, as the renderer's filter does.
    int times = std::max(1, (output_size + frame_size - 1) / frame_size);
    // 2 pixels shown as 3 are enlarged twice to 4. The output centres fall at 0.17, 1.5 and 2.83
    // there, which gives pixel 0, an even blend of 0 and 1 (weight 128), and pixel 1.
    int enlarged = frame_size * times;
    for (int i = 0; i < output_size; ++i) {
        double at = (i + 0.5) * enlarged / output_size - 0.5;
        at = std::max(0.0, at);
        int below = std::min(static_cast<int>(std::floor(at)), enlarged - 1);
        int above = std::min(below + 1, enlarged - 1);
        ScaleTap& tap = taps[static_cast<size_t>(i)];
        tap.first = below / times;
        tap.second = above / times;
        tap.weight = tap.first == tap.second ? 0 : static_cast<int>(std::lround((at - below) * 256));
        // A tap that uses one pixel names it twice. reach() would otherwise count a pixel that
        // adds nothing, and draw() would miss that two rows are equal.
        if (tap.weight == 0) tap.second = tap.first;
        // Rounding can reach 256, which is the second pixel alone. Folding it into first keeps
        // weights at 0 ... 255 and lets weight 0 mean no blending.
        if (tap.weight == 256) {
            tap.first = tap.second;
            tap.weight = 0;
        }
    }
    return taps;
}

void PictureScaler::set_sizes(int frame_width_px, int frame_height_px, int output_width_px, int output_height_px) {
    // The table lengths stand for the output size, so it is not stored a second time.
    if (frame_width_px == frame_width_px_ && frame_height_px == frame_height_px_ &&
        output_width_px == static_cast<int>(column_taps_.size()) &&
        output_height_px == static_cast<int>(row_taps_.size())) {
        return;
    }
    frame_width_px_ = frame_width_px;
    frame_height_px_ = frame_height_px;
    column_taps_ = scale_taps(frame_width_px, output_width_px);
    row_taps_ = scale_taps(frame_height_px, output_height_px);
    columns_exact_ =
        std::all_of(column_taps_.begin(), column_taps_.end(), [](const ScaleTap& tap) { return tap.weight == 0; });
}

void PictureScaler::reach(const std::vector<ScaleTap>& taps, int frame_first, int frame_end, int& first, int& end) {
    // The taps rise with the output position, so the reached outputs are one span.
    first = static_cast<int>(taps.size());
    end = 0;
    for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
        const ScaleTap& tap = taps[static_cast<size_t>(i)];
        // A blended output belongs to the spans of both its pixels: with 2 pixels shown as 3,
        // frame span [0, 1) reaches outputs [0, 2) and [1, 2) reaches [1, 3).
        if (tap.second >= frame_first && tap.first < frame_end) {
            first = std::min(first, i);
            end = i + 1;
        }
    }
    if (end == 0) first = 0;
}

void PictureScaler::output_rows(int frame_first, int frame_end, int& first, int& end) const {
    reach(row_taps_, frame_first, frame_end, first, end);
}

void PictureScaler::output_columns(int frame_first, int frame_end, int& first, int& end) const {
    reach(column_taps_, frame_first, frame_end, first, end);
}

namespace {

// Adding 128 rounds to nearest: 0 and 255 at weight 128 give 128. Channels of 0 ... 255 stay in
// that range, so the shifts in draw() cannot spill into a neighbour.
inline int blend(int a, int b, int weight) {
    return (a * (256 - weight) + b * weight + 128) >> 8;
}

}  // namespace

// The rectangle must lie inside the output, as the taps are indexed unchecked. pitch_px counts
// pixels, not bytes.
void PictureScaler::draw(const Frame& frame, int x0, int x1, int y0, int y1, uint32_t* pixels, int pitch_px,
                         const PixelShifts& shifts) const {
    const uint8_t* rgb = frame.rgb.data();
    const auto channel = [&](int row, int column, int c) {
        return static_cast<int>(rgb[(static_cast<size_t>(row) * frame_width_px_ + column) * 3 + c]);
    };
    const ScaleTap* previous = nullptr;
    for (int y = y0; y < y1; ++y) {
        const ScaleTap& row_tap = row_taps_[static_cast<size_t>(y)];
        uint32_t* out = pixels + static_cast<size_t>(y) * pitch_px;
        // Rows with the same taps are the same row.
        if (previous != nullptr && previous->first == row_tap.first && previous->second == row_tap.second &&
            previous->weight == row_tap.weight) {
            // The row above was drawn by this same call, over the same columns. The first row is
            // computed afresh, since what lies above the rectangle may be an older picture.
            std::memcpy(out + x0, out - pitch_px + x0, static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
            continue;
        }
        previous = &row_tap;
        if (row_tap.weight == 0 && columns_exact_) {
            // Whole multiples across, a row of its own down: pixels repeated only.
            const uint8_t* source = rgb + static_cast<size_t>(row_tap.first) * frame_width_px_ * 3;
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = source + column_taps_[static_cast<size_t>(x)].first * 3;
                out[x] = static_cast<uint32_t>(p[0]) << shifts.red | static_cast<uint32_t>(p[1]) << shifts.green |
                         static_cast<uint32_t>(p[2]) << shifts.blue;
            }
            continue;
        }
        // Blends across within each frame row first, then down between the two results; a weight
        // of 0 skips its step.
        for (int x = x0; x < x1; ++x) {
            const ScaleTap& column_tap = column_taps_[static_cast<size_t>(x)];
            int value[3];
            for (int c = 0; c < 3; ++c) {
                int top = channel(row_tap.first, column_tap.first, c);
                if (column_tap.weight != 0) {
                    top = blend(top, channel(row_tap.first, column_tap.second, c), column_tap.weight);
                }
                if (row_tap.weight != 0) {
                    int bottom = channel(row_tap.second, column_tap.first, c);
                    if (column_tap.weight != 0) {
                        bottom = blend(bottom, channel(row_tap.second, column_tap.second, c), column_tap.weight);
                    }
                    top = blend(top, bottom, row_tap.weight);
                }
                value[c] = top;
            }
            out[x] = static_cast<uint32_t>(value[0]) << shifts.red | static_cast<uint32_t>(value[1]) << shifts.green |
                     static_cast<uint32_t>(value[2]) << shifts.blue;
        }
    }
}

}  // namespace pc
