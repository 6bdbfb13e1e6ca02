// Smoothing and the gradient of a full 512 x 256 image, without the drawing:
// the passes must stay well under a millisecond, so that the user sees only
// the drawing of the lines.
#include <benchmark/benchmark.h>

#include <array>

#include "filters/memory_filters.h"
#include "image/image_store.h"
#include "image/shared_state.h"

namespace {

void fill_store(image::ImageStore& store, image::SharedState& s) {
    std::array<uint8_t, 512> row{};
    for (int l = 0; l < 256; ++l) {
        for (size_t p = 0; p < row.size(); ++p) row[p] = static_cast<uint8_t>((l * 7 + static_cast<int>(p) * 3) % 256);
        image::store_line(store, row, l, 512);
    }
    s.dimensions = {256, 512, 128};
    s.view = {1, 256, 1, 512, 64, 32, 64, 32};
}

void BM_SmoothFullImage(benchmark::State& state) {
    image::SharedState s;
    image::ImageStore store;
    fill_store(store, s);
    for (auto _ : state) {
        filters::smooth_pass(store, s.view, s.dimensions, {});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 512 * 256);
}
BENCHMARK(BM_SmoothFullImage)->Unit(benchmark::kMicrosecond);

void BM_GradientFullImage(benchmark::State& state) {
    image::SharedState s;
    image::ImageStore store;
    fill_store(store, s);
    for (auto _ : state) {
        filters::gradient_pass(store, s.view, s.dimensions, {});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 512 * 256);
}
BENCHMARK(BM_GradientFullImage)->Unit(benchmark::kMicrosecond);

}  // namespace
