/*
 * Checks sample entries of the grey table: entry k packs k / 4 into three bytes, so 254 and 255
 * both hold 63, 0x3F.
 */
#include "colour/grey_vga_palette.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(BuildGreyVgaPalette, FourEntriesShareEachGreyLevel) {
    colour::VgaPalette palette{};
    colour::build_grey_vga_palette(palette);
    const std::pair<int, uint32_t> cases[] = {
        {0, 0x000000}, {3, 0x000000}, {4, 0x010101}, {5, 0x010101}, {128, 0x202020}, {254, 0x3F3F3F}, {255, 0x3F3F3F},
    };
    for (auto [k, packed] : cases) EXPECT_EQ(palette[static_cast<size_t>(k)], packed) << k;
}

}  // namespace
