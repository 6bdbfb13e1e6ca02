// The three line operations of the file filters alone, without the files: a
// 1,024-pixel line through each, so that a change to the arithmetic shows
// apart from the noise of the disk. The file-to-file timing is
// filter_files_timing.cpp.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

#include "engines/line_filters.h"

namespace {

constexpr size_t PIXELS = 1024;
constexpr size_t LINES = 64;

// A few dozen different lines, so that the branch predictor learns no single one.
struct Lines {
    std::array<std::array<uint8_t, PIXELS>, LINES> in{};
    std::array<uint8_t, PIXELS> out{};
    Lines() {
        std::mt19937 random(5);
        for (auto& line : in) {
            for (size_t p = 0; p < PIXELS; ++p) {
                line[p] = static_cast<uint8_t>((p / 131 % 2 != 0 ? 200 : p % 160) + random() % 41 - 20);
            }
        }
    }
};

template <typename Operation>
void run_lines(benchmark::State& state, Operation operation) {
    Lines lines;
    size_t l = 0;
    for (auto _ : state) {
        operation(lines.in[l], lines.in[(l + 1) % LINES], lines.in[(l + 2) % LINES], lines.out);
        benchmark::DoNotOptimize(lines.out.data());
        benchmark::ClobberMemory();
        l = (l + 1) % LINES;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * PIXELS));
}

void BM_KernelLine(benchmark::State& state) {
    const filters::Kernel kernel;
    run_lines(state,
              [&](const auto& a, const auto& c, const auto& b, auto& o) { filters::kernel_line(kernel, a, c, b, o); });
}
BENCHMARK(BM_KernelLine);

void BM_KernelLineEdges(benchmark::State& state) {
    const filters::Kernel kernel{{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 128};
    run_lines(state,
              [&](const auto& a, const auto& c, const auto& b, auto& o) { filters::kernel_line(kernel, a, c, b, o); });
}
BENCHMARK(BM_KernelLineEdges);

void BM_MedianLine(benchmark::State& state) {
    run_lines(state, [](const auto& a, const auto& c, const auto& b, auto& o) { filters::median_line(a, c, b, o); });
}
BENCHMARK(BM_MedianLine);

void BM_TextureLine(benchmark::State& state) {
    run_lines(state, [](const auto& a, const auto& c, const auto& b, auto& o) { filters::texture_line(a, c, b, o); });
}
BENCHMARK(BM_TextureLine);

}  // namespace
