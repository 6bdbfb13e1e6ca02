#include "image/image_store.h"

#include <array>
#include <cassert>
#include <cstring>
#include <memory>

namespace image {
namespace {

struct Banks {
    std::array<std::array<uint8_t, BANK_BYTES>, 2> bytes{};
};

// The banks exist for the whole run, as on the original machine.
Banks& banks() {
    static const std::unique_ptr<Banks> store = std::make_unique<Banks>();
    return *store;
}

// The address is formed in 16 bits, as the bank offsets are.
uint8_t* address(int line, int stride, int offset, int count) {
    assert(line >= 0 && line < MAX_LINES && "line outside the store");
    const int bank_index = line >= BANK_LINES ? 1 : 0;
    const int line_in_bank = line - bank_index * BANK_LINES;
    const auto start = static_cast<uint16_t>(line_in_bank * stride + offset);
    assert(start + count <= BANK_BYTES && "span runs past the end of its bank");
    (void)count;
    return banks().bytes[bank_index].data() + start;
}

}  // namespace

void fetch_line(std::span<uint8_t> dest, int line, int stride, int offset, int count) {
    assert(static_cast<size_t>(count) <= dest.size());
    std::memcpy(dest.data(), address(line, stride, offset, count), static_cast<size_t>(count));
}

void store_line(std::span<const uint8_t> src, int line, int count) {
    assert(static_cast<size_t>(count) <= src.size());
    std::memcpy(address(line, count, 0, count), src.data(), static_cast<size_t>(count));
}

void store_span(std::span<const uint8_t> src, int line, int stride, int offset, int count) {
    assert(static_cast<size_t>(count) <= src.size());
    std::memcpy(address(line, stride, offset, count), src.data(), static_cast<size_t>(count));
}

std::span<uint8_t, BANK_BYTES> bank(int index) { return std::span<uint8_t, BANK_BYTES>(banks().bytes[index & 1]); }

}  // namespace image
