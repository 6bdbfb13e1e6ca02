// Lines of an image shared out among threads: each thread takes one band of
// consecutive lines. The engines write each output line from input lines
// alone, so the bands need nothing from each other.
#pragma once

#include <cstddef>
#include <functional>

namespace python_binding {

// Runs work(first, end) over the lines first ... end - 1, split into at most
// threads bands of consecutive lines, the calling thread taking the last one,
// and returns when every band is done. work must not throw.
void run_in_bands(size_t first, size_t end, unsigned threads, const std::function<void(size_t, size_t)>& work);

}  // namespace python_binding
