// Smoothing and the gradient of a full 512 x 256 image, without the drawing:
// the passes must stay well under a millisecond, so that the user sees only
// the drawing of the lines.
#include <benchmark/benchmark.h>

#include <array>

#include "filters/memory_filters.h"
#include "full_view_scene.h"
#include "image/image_store.h"
#include "image/shared_state.h"

namespace {

void BM_SmoothFullImage(benchmark::State& state) {
    image::SharedState s;
    image::ImageStore store;
    bench_support::fill_full_view(store, s);
    for (auto _ : state) {
        filters::smooth_pass(store, s.image.view, s.image.dimensions, {});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 512 * 256);
}
BENCHMARK(BM_SmoothFullImage)->Unit(benchmark::kMicrosecond);

void BM_GradientFullImage(benchmark::State& state) {
    image::SharedState s;
    image::ImageStore store;
    bench_support::fill_full_view(store, s);
    for (auto _ : state) {
        filters::gradient_pass(store, s.image.view, s.image.dimensions, {});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 512 * 256);
}
BENCHMARK(BM_GradientFullImage)->Unit(benchmark::kMicrosecond);

}  // namespace
