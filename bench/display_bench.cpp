// Drawing a whole 512 x 256 view must feel instant: one line-writer call per
// line, the LUT look-up inside the writer.
#include <benchmark/benchmark.h>

#include <array>

#include "full_view_scene.h"
#include "image/image_store.h"
#include "image/shared_state.h"
#include "support/test_machine.h"
#include "ui/screen.h"
#include "view/display.h"

namespace {

// Only display_image is timed; the machine, the filled store and the video mode are set up once
// before the loop.
void BM_DisplayWholeView(benchmark::State& state) {
    test_support::TestPc test_pc;
    image::SharedState s;
    image::ImageStore store;
    bench_support::fill_full_view(store, s);
    // The two Arg values select the two placements: Arg(0) gives false and is reported as exact:0,
    // Arg(1) gives true and is reported as exact:1.
    s.display.exact_placement = state.range(0) != 0;
    ui::set_video_mode(ui::MODE_EGA);
    const view::DisplayItems items{
        .store = store, .image = s.image, .display = s.display, .page_selector = image::PageSelector::PAGE_1};
    for (auto _ : state) {
        view::display_image(items);
        // Makes the compiler treat memory as read here, so it cannot drop the drawing's writes or
        // merge them across rounds.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 512 * 256);
}
BENCHMARK(BM_DisplayWholeView)->Arg(0)->Arg(1)->ArgName("exact")->Unit(benchmark::kMillisecond);

void BM_HalfSizeImage(benchmark::State& state) {
    test_support::TestPc test_pc;
    image::SharedState s;
    image::ImageStore store;
    bench_support::fill_full_view(store, s);
    // Set by hand, because this benchmark never calls display_image before asking for the
    // half-size picture.
    s.image.image_displayed = true;
    ui::set_video_mode(ui::MODE_EGA);
    const view::DisplayItems items{.store = store, .image = s.image, .display = s.display};
    for (auto _ : state) {
        view::show_half_size_image(items);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HalfSizeImage)->Unit(benchmark::kMillisecond);

}  // namespace
