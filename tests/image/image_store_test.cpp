// The store's addressing: two banks of 128 lines, each line at (line mod 128) x stride.
#include "image/image_store.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace {

// The values wrap after 255 and repeat every 256 bytes: ramp(200) has 0 at index 56. Different
// first values make lines tell apart.
std::array<uint8_t, 512> ramp(uint8_t first) {
    std::array<uint8_t, 512> bytes{};
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

struct PlaceCase {
    const char* name;
    int line;
    int stride;
    int bank;
    int offset;
};

TEST(ImageStore, LinesLandInTheirBankAtLineModulo128TimesStride) {
    image::ImageStore store;
    const PlaceCase cases[] = {
        {"first line", 0, 512, 0, 0},
        {"last line of bank 0, stride 512", 127, 512, 0, 65024},
        {"first line of bank 1", 128, 512, 1, 0},
        {"line 128 at stride 100 starts bank 1, not at 12,800", 128, 100, 1, 0},
        {"line 200 at stride 300", 200, 300, 1, 72 * 300},
    };
    for (const auto& c : cases) {
        const auto src = ramp(static_cast<uint8_t>(c.line));
        image::store_line(store, src, c.line, c.stride);
        const auto bank = image::bank(store, c.bank);
        for (int i = 0; i < c.stride; ++i) {
            ASSERT_EQ(bank[static_cast<size_t>(c.offset + i)], src[static_cast<size_t>(i)]) << c.name << ", byte " << i;
        }
    }
}

TEST(ImageStore, AFetchWithTheStoresStrideReturnsTheLineAndAnotherStrideDoesNot) {
    image::ImageStore store;
    const auto line_0 = ramp(10);
    const auto line_1 = ramp(90);
    image::store_line(store, line_0, 0, 300);
    image::store_line(store, line_1, 1, 300);
    std::array<uint8_t, 512> got{};
    image::fetch_line(store, got, 1, 300, 0, 300);
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + 300, line_1.begin()));
    image::fetch_line(store, got, 1, 299, 0, 300);
    EXPECT_FALSE(std::equal(got.begin(), got.begin() + 300, line_1.begin()));
}

TEST(ImageStore, StoreSpanWritesPartOfALineAndKeepsTheRest) {
    image::ImageStore store;
    const auto line = ramp(0);
    image::store_line(store, line, 130, 64);
    const std::array<uint8_t, 4> span{200, 201, 202, 203};
    image::store_span(store, span, 130, 64, 10, 4);
    std::array<uint8_t, 512> got{};
    // Eight bytes from offset 8 cover the span at 10 ... 13 and two untouched bytes on either side
    // of it.
    image::fetch_line(store, got, 130, 64, 8, 8);
    const std::array<uint8_t, 8> want{8, 9, 200, 201, 202, 203, 14, 15};
    EXPECT_TRUE(std::equal(want.begin(), want.end(), got.begin()));
}

}  // namespace
