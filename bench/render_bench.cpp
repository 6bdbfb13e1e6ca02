// Frames per second of the renderer, and the masked byte writes that draw an image line.
#include <benchmark/benchmark.h>

#include "platform/renderer.h"
#include "platform/video_adapter.h"

namespace {

// Measures how long the renderer takes for a frame in text mode, in planar mode 0x10 and in
// 256-colour mode 0x13, and how fast masked byte writes draw an image line. The frame benchmarks
// fill the video memory once through the adapter and then render it again and again into the same
// Frame. The line benchmark has no renderer and times the adapter's writes alone.
void fill_picture(pc::VideoAdapter& video, int page) {
    video.set_write_mode(2);
    for (int offset = 0; offset < pc::EGA_ROW_BYTES * pc::EGA_HEIGHT_PX; ++offset) {
        for (int bit = 0; bit < 8; ++bit) {
            video.set_bit_mask(static_cast<uint8_t>(0x80 >> bit));
            video.write_byte(page, offset, static_cast<uint8_t>(offset + bit));
        }
    }
    video.set_bit_mask(0xFF);
    video.set_write_mode(0);
}

void BM_RenderTextFrame(benchmark::State& state) {
    pc::VideoAdapter video;
    for (int row = 0; row < pc::TEXT_ROWS; ++row) {
        for (int column = 0; column < pc::TEXT_COLUMNS; ++column) {
            // The character code wraps after 255, so row 3, column 16 (3 * 80 + 16 = 256) starts
            // again at 0. The attribute is the column, which gives each column its own colours.
            video.write_char(0, row, column, static_cast<uint8_t>(row * 80 + column), static_cast<uint8_t>(column));
        }
    }
    pc::Frame frame;
    for (auto _ : state) {
        pc::render_frame(video, true, frame);
        benchmark::DoNotOptimize(frame.rgb.data());
    }
}
BENCHMARK(BM_RenderTextFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderPlanarFrame(benchmark::State& state) {
    pc::VideoAdapter video;
    video.set_mode(0x10);
    // The page shown must be the one filled below, or the frame would not contain the picture.
    video.set_display_page(1);
    fill_picture(video, 1);
    pc::Frame frame;
    for (auto _ : state) {
        pc::render_frame(video, true, frame);
        benchmark::DoNotOptimize(frame.rgb.data());
    }
}
BENCHMARK(BM_RenderPlanarFrame)->Unit(benchmark::kMicrosecond);

void BM_Render256Frame(benchmark::State& state) {
    pc::VideoAdapter video;
    video.set_mode(0x13);
    for (int y = 0; y < pc::VGA256_HEIGHT_PX; ++y) {
        // The sum is cut to 8 bits: x = 200 and y = 100 give 300 - 256 = 44.
        for (int x = 0; x < pc::VGA256_WIDTH_PX; ++x) video.put_pixel_256(x, y, static_cast<uint8_t>(x + y));
    }
    pc::Frame frame;
    for (auto _ : state) {
        pc::render_frame(video, true, frame);
        benchmark::DoNotOptimize(frame.rgb.data());
    }
}
BENCHMARK(BM_Render256Frame)->Unit(benchmark::kMicrosecond);

// One 512-pixel image line the way the exact-placement line writer draws it: a mask
// and a write per pixel.
void BM_MaskedLineOfPixels(benchmark::State& state) {
    pc::VideoAdapter video;
    video.set_mode(0x10);
    video.set_write_mode(2);
    int row = 0;
    for (auto _ : state) {
        // Each iteration takes the next row and returns to row 0 after the last, so the offset
        // stays within the picture.
        const int row_offset = (row++ % pc::EGA_HEIGHT_PX) * pc::EGA_ROW_BYTES;
        // Starting at 3 puts the line across byte borders: pixel 3 is mask 0x10 in byte 0, and the
        // last one, 514, is mask 0x20 in byte 64.
        for (int x = 3; x < 3 + 512; ++x) {
            video.set_bit_mask(static_cast<uint8_t>(0x80 >> (x % 8)));
            video.write_byte(1, row_offset + x / 8, static_cast<uint8_t>(x));
        }
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MaskedLineOfPixels)->Unit(benchmark::kMicrosecond);

}  // namespace
