// Small array helpers of the cursor, the transect, the filters and the stretches.
#include <cassert>
#include <cstdint>

#include "ui/screen.h"

namespace ui {

void bytes_to_words(int count, std::span<const uint8_t> source, std::span<int16_t> destination) {
    assert(count >= 0 && static_cast<size_t>(count) <= source.size() &&
           static_cast<size_t>(count) <= destination.size() && "both buffers hold count values");
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) destination[i] = source[i];
}

void words_to_bytes(int count, std::span<const int16_t> source, std::span<uint8_t> destination) {
    assert(count >= 0 && static_cast<size_t>(count) <= source.size() &&
           static_cast<size_t>(count) <= destination.size() && "both buffers hold count values");
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) destination[i] = static_cast<uint8_t>(source[i] & 0xFF);
}

void fill_range(int first, int last, uint8_t value, std::span<uint8_t> buffer) {
    assert(first >= 1 && static_cast<size_t>(last) <= buffer.size() && "the range lies in the buffer");
    for (int i = first; i <= last; ++i) buffer[static_cast<size_t>(i - 1)] = value;
}

}  // namespace ui
