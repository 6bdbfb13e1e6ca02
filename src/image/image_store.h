// The one in-memory image: two banks of 64 KB, 128 lines each, reached only
// through these three operations. Lines, offsets and counts are 0-based.
// The program owns one store for the whole run and hands it to the commands
// that read or write the image, beside the owners of the state.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace image {

inline constexpr int BANK_LINES = 128;
inline constexpr int MAX_LINES = 256;
inline constexpr int MAX_PIXELS = 512;
inline constexpr int BANK_BYTES = 65536;

using Bank = std::array<uint8_t, BANK_BYTES>;

struct ImageStore {
    // 128 KB: on the heap, so that a store can live anywhere.
    std::unique_ptr<std::array<Bank, 2>> banks = std::make_unique<std::array<Bank, 2>>();
};

// Copies count bytes of line, from pixel offset, at the given stride into dest.
void fetch_line(const ImageStore& store, std::span<uint8_t> dest, int line, int stride, int offset, int count);
// Copies count bytes into line from pixel 0, with count itself as the stride.
void store_line(ImageStore& store, std::span<const uint8_t> src, int line, int count);
// Copies count bytes into line at pixel offset with the given stride.
void store_span(ImageStore& store, std::span<const uint8_t> src, int line, int stride, int offset, int count);

// For tests and benchmarks: the raw bank bytes.
std::span<uint8_t, BANK_BYTES> bank(ImageStore& store, int index);

}  // namespace image
