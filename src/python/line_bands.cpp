#include "python/line_bands.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace python_binding {

namespace {

// A thread costs tens of microseconds to start: fewer lines than this are not worth one.
constexpr size_t MIN_LINES_PER_BAND = 32;

}  // namespace

void run_in_bands(size_t first, size_t end, unsigned threads, const std::function<void(size_t, size_t)>& work) {
    if (end <= first) return;
    const size_t lines = end - first;
    const size_t bands = std::clamp<size_t>(lines / MIN_LINES_PER_BAND, 1, std::max(threads, 1u));
    std::vector<std::jthread> helpers;
    helpers.reserve(bands - 1);
    size_t from = first;
    for (size_t band = 0; band < bands; ++band) {
        const size_t to = first + lines * (band + 1) / bands;
        if (band + 1 < bands) {
            helpers.emplace_back([&work, from, to] { work(from, to); });
        } else {
            work(from, to);
        }
        from = to;
    }
    // The jthreads join as they go.
}

}  // namespace python_binding
