/*
 * Copies pixel bytes between callers' buffers and the two banks of the store. Fetches and stores
 * alike go through address, which turns a line, stride and offset into a bank and a start byte.
 * The store does not record the stride, so a line comes back intact only when it is fetched with
 * the stride it was stored with.
 */
#include "image/image_store.h"

#include <cassert>
#include <cstring>

namespace image {
namespace {

// The address is formed in 16 bits, as the bank offsets are.
size_t address(int line, int stride, int offset, int count, int& bank_index) {
    assert(line >= 0 && line < MAX_LINES && "line outside the store");
    bank_index = line >= BANK_LINES ? 1 : 0;
    const int line_in_bank = line - bank_index * BANK_LINES;
    const auto start = static_cast<uint16_t>(line_in_bank * stride + offset);
    assert(start + count <= BANK_BYTES && "span runs past the end of its bank");
    (void)count;
    return start;
}

}  // namespace

void fetch_line(const ImageStore& store, std::span<uint8_t> dest, int line, int stride, int offset, int count) {
    assert(static_cast<size_t>(count) <= dest.size());
    int b = 0;
    const size_t start = address(line, stride, offset, count, b);
    std::memcpy(dest.data(), (*store.banks)[static_cast<size_t>(b)].data() + start, static_cast<size_t>(count));
}

void store_line(ImageStore& store, std::span<const uint8_t> src, int line, int count) {
    store_span(store, src, line, count, 0, count);
}

void store_span(ImageStore& store, std::span<const uint8_t> src, int line, int stride, int offset, int count) {
    assert(static_cast<size_t>(count) <= src.size());
    int b = 0;
    const size_t start = address(line, stride, offset, count, b);
    std::memcpy((*store.banks)[static_cast<size_t>(b)].data() + start, src.data(), static_cast<size_t>(count));
}

std::span<uint8_t, BANK_BYTES> bank(ImageStore& store, int index) {
    // The mask keeps the index at 0 or 1, so 2 gives the first bank again.
    return std::span<uint8_t, BANK_BYTES>((*store.banks)[static_cast<size_t>(index & 1)]);
}

}  // namespace image
