// A scattergram of a whole 512 x 256 image must appear at once: one file read
// and one single-pixel write per point, 131,072 points in all.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "image/image_store.h"
#include "image/shared_state.h"
#include "multi/scattergram.h"
#include "support/test_machine.h"
#include "ui/screen.h"

namespace {

constexpr int LINES = 256;
constexpr int PIXELS = 512;

uint8_t first_pixel(int line, int pixel) {
    return static_cast<uint8_t>((line * 7 + pixel * 3) % 256);
}
uint8_t second_pixel(int line, int pixel) {
    return static_cast<uint8_t>((line * 5 + pixel * 11) % 256);
}

// Holds the first image in the store and the second in a temporary file, both of the same size.
// The file lives exactly as long as the scene, so the scene must outlast every call that reads it.
struct BenchScene {
    image::SharedState state;
    image::ImageStore store;
    std::filesystem::path file = std::filesystem::temp_directory_path() / "sparn_multi_bench.dat";
    BenchScene() {
        std::array<uint8_t, PIXELS> row{};
        for (int l = 0; l < LINES; ++l) {
            for (int p = 0; p < PIXELS; ++p) row[static_cast<size_t>(p)] = first_pixel(l, p);
            image::store_line(store, row, l, PIXELS);
        }
        state.image.dimensions = {LINES, PIXELS, 128};
        state.image.view = {1, LINES, 1, PIXELS, 64, 32, 64, 32};
        // The embedded header's lines follow 512 bytes that the plot does not read.
        std::vector<uint8_t> bytes(512, 0);
        for (int l = 0; l < LINES; ++l) {
            for (int p = 0; p < PIXELS; ++p) bytes.push_back(second_pixel(l, p));
        }
        // The stream is local to the constructor, so the file is flushed and closed before any
        // benchmark opens it.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~BenchScene() { std::filesystem::remove(file); }
};

void BM_ScattergramOfTheWholeImage(benchmark::State& bench) {
    test_support::TestPc pc;
    BenchScene scene;
    // The emulated DOS sees the temporary directory as drive B, which is why the second file is
    // named with B: and its bare file name.
    pc.machine.dos.map_drive('B', scene.file.parent_path().string());
    const multi::SecondFile second{"B:" + scene.file.filename().string(), true, PIXELS, 1};
    image::LineBuffer first{};
    image::LineBuffer second_line{};
    image::SharedState& s = scene.state;
    multi::ScattergramItems items{.store = scene.store,
                                  .second_file = second,
                                  .image = s.image,
                                  .display = s.display,
                                  .first = first,
                                  .second = second_line};
    // Both ends belong to the box: 64 to 575 across is 512 pixels, 33 to 288 down is 256 lines.
    // Changing LINES or PIXELS moves the far corner with them.
    const image::SelectionBox whole{64, 33, 64 + PIXELS - 1, 32 + LINES};
    formats::FileResult result;
    for (auto _ : bench) {
        result = multi::draw_scattergram(pc.machine.dos, items, 0, whole, multi::AxisAssignment::FIRST_ACROSS);
        benchmark::ClobberMemory();
    }
    // The result holds the outcome of the last round only and is looked at after the loop, so the
    // test costs no measured time. A failed open marks the benchmark as failed instead of
    // reporting a fast but empty run.
    if (!result.done()) bench.SkipWithError("the second file could not be opened");
    bench.SetItemsProcessed(bench.iterations() * LINES * PIXELS);
}
BENCHMARK(BM_ScattergramOfTheWholeImage)->Unit(benchmark::kMillisecond);

// The plotting alone, without the file: 256 lines of 512 points.
void BM_PlotScatterPoints(benchmark::State& bench) {
    test_support::TestPc pc;
    image::SharedState s;
    ui::set_video_mode(ui::MODE_EGA);
    // Must follow the video mode, because setting a mode on an EGA puts the adapter back into
    // write mode 0.
    ui::set_write_mode_2();
    std::array<uint8_t, PIXELS> first{};
    std::array<uint8_t, PIXELS> second{};
    for (auto _ : bench) {
        for (int l = 0; l < LINES; ++l) {
            for (int p = 0; p < PIXELS; ++p) {
                // The same formulas as in the scene, so the points match those of the file
                // benchmark and differ from line to line.
                first[static_cast<size_t>(p)] = first_pixel(l, p);
                second[static_cast<size_t>(p)] = second_pixel(l, p);
            }
            multi::plot_scatter_points(multi::AxisAssignment::FIRST_ACROSS, 0, PIXELS, first, second, 0,
                                       s.display.row_offsets);
        }
        benchmark::ClobberMemory();
    }
    bench.SetItemsProcessed(bench.iterations() * LINES * PIXELS);
}
BENCHMARK(BM_PlotScatterPoints)->Unit(benchmark::kMillisecond);

}  // namespace
