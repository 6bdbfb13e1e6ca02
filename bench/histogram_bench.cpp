// Counting the histogram of a full 512 x 256 view and drawing its plot must be
// instant to the user: one pass over the pixels, one column call per bar.
#include <benchmark/benchmark.h>

#include <array>

#include "contrast/histogram_count.h"
#include "contrast/histogram_plot.h"
#include "contrast/statistics.h"
#include "full_view_scene.h"
#include "image/image_store.h"
#include "image/shared_state.h"
#include "support/test_machine.h"
#include "ui/screen.h"

namespace {

// Needs no test machine: the count works on the store, the view and the buffers passed to it, and
// nothing is drawn.
void BM_CountFullView(benchmark::State& state) {
    image::SharedState s;
    image::ImageStore store;
    bench_support::fill_full_view(store, s);
    for (auto _ : state) {
        contrast::count_histogram(store, s.image.view, s.image.dimensions, s.image.line_buffer,
                                  s.histogram_cache.histogram);
        // Hands the counts' address to the compiler as used; together with the clobber on the next
        // line this keeps the stores into the histogram from being optimised away.
        benchmark::DoNotOptimize(s.histogram_cache.histogram.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 512 * 256);
}
BENCHMARK(BM_CountFullView)->Unit(benchmark::kMicrosecond);

// What a recount costs in all: counts, bar heights, percentages and statistics.
void BM_RecountWithStatistics(benchmark::State& state) {
    image::SharedState s;
    image::ImageStore store;
    bench_support::fill_full_view(store, s);
    contrast::ValuePercentages percentages{};
    contrast::HistogramStatistics statistics;
    for (auto _ : state) {
        s.histogram_cache.histogram_key.first_line = -1;
        contrast::refresh_histogram(store, s.image.view, s.image.dimensions, s.image.line_buffer,
                                    s.histogram_cache.histogram_key, s.histogram_cache.histogram,
                                    s.histogram_cache.bar_heights, percentages, s.histogram_cache.statistics_valid);
        // The total is the pixel count of the whole view, 512 x 256 = 131,072, and must change
        // with the scene.
        contrast::calculate_statistics(s.histogram_cache.histogram, 512 * 256, statistics);
        benchmark::DoNotOptimize(statistics);
    }
}
BENCHMARK(BM_RecountWithStatistics)->Unit(benchmark::kMicrosecond);

void BM_DrawPlot(benchmark::State& state) {
    test_support::TestPc test_pc;
    image::SharedState s;
    image::ImageStore store;
    bench_support::fill_full_view(store, s);
    // Counts first, then heights, because the bars are derived from the counts. Both are done once
    // before the loop, so the timing covers the drawing alone.
    contrast::count_histogram(store, s.image.view, s.image.dimensions, s.image.line_buffer,
                              s.histogram_cache.histogram);
    contrast::compute_bar_heights(s.histogram_cache.histogram, s.histogram_cache.bar_heights);
    ui::set_video_mode(ui::MODE_EGA);
    contrast::PlotColouring colouring{};
    // The colouring is the same for every round, so it too is filled before the loop.
    contrast::plain_colouring(colouring);
    for (auto _ : state) {
        contrast::draw_histogram_plot(colouring, s.histogram_cache.bar_heights, s.display.row_offsets);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawPlot)->Unit(benchmark::kMicrosecond);

}  // namespace
