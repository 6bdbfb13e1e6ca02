// The picture at the window's size, drawn by the processor: what the renderer
// would show, for displays where drawing through the renderer costs more than
// doing it here. Whole multiples repeat pixels; other sizes enlarge by whole
// numbers first and blend only the last step, so every row keeps its height.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/renderer.h"

namespace pc {

// Where each channel goes in a 32-bit output pixel.
struct PixelShifts {
    int red = 16;
    int green = 8;
    int blue = 0;
};

// The frame pixels one output pixel blends along one axis: second weighs
// weight / 256, first the rest.
struct ScaleTap {
    int first = 0;
    int second = 0;
    int weight = 0;
};

// The taps of every output position when frame_size pixels are shown as output_size.
std::vector<ScaleTap> scale_taps(int frame_size, int output_size);

class PictureScaler {
public:
    // The output's size for frames of this size; the taps are kept while neither changes.
    void set_sizes(int frame_width_px, int frame_height_px, int output_width_px, int output_height_px);

    // The output span [first, end) that the frame span [frame_first, frame_end) reaches.
    void output_rows(int frame_first, int frame_end, int& first, int& end) const;
    void output_columns(int frame_first, int frame_end, int& first, int& end) const;

    // Draws the output rectangle [x0, x1) x [y0, y1) of the frame; pixels is the
    // output's top-left pixel, pitch_px its row length.
    void draw(const Frame& frame, int x0, int x1, int y0, int y1, uint32_t* pixels, int pitch_px,
              const PixelShifts& shifts) const;

private:
    static void reach(const std::vector<ScaleTap>& taps, int frame_first, int frame_end, int& first, int& end);

    int frame_width_px_ = 0;
    int frame_height_px_ = 0;
    std::vector<ScaleTap> column_taps_;
    std::vector<ScaleTap> row_taps_;
    bool columns_exact_ = true;
};

}  // namespace pc
