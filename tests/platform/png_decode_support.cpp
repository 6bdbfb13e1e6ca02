/*
 * Decodes a PNG through the shared test reader and records a test failure when it cannot be read
 * or is not in the plain format expected of the writer.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "png_decode.h"

namespace platform_test {

void decode_png(const std::string& data, DecodedPng& png) {
    std::string error;
    // A fatal failure leaves only this function; the calling test goes on with what png then
    // holds.
    ASSERT_TRUE(
        test_support::decode_png(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()), png, error))
        << error;
    EXPECT_EQ(png.format, (std::array<uint8_t, 5>{8, 2, 0, 0, 0}));
    EXPECT_EQ(png.row_filters, std::vector<uint8_t>(static_cast<size_t>(png.height_px), 0));
}

}  // namespace platform_test
