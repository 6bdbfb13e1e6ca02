// Small array helpers of the cursor, the transect, the filters and the stretches.
#include <cassert>
#include <cstdint>

#include "ui/screen.h"

namespace ui {

// Positions count from 1 and both ends are filled: 1 to 3 sets buffer[0] to buffer[2]. With first
// 1 and last 0 nothing is written.
void fill_range(int first, int last, uint8_t value, std::span<uint8_t> buffer) {
    assert(first >= 1 && static_cast<size_t>(last) <= buffer.size() && "the range lies in the buffer");
    for (int i = first; i <= last; ++i) buffer[static_cast<size_t>(i - 1)] = value;
}

}  // namespace ui
