// The graphics library over the adapter: the 256-colour mode and the colour table.
#include "platform/graphics_library.h"

#include <gtest/gtest.h>

#include <array>

#include "support/test_machine.h"

namespace {

// The library calls take no machine as an argument, yet their effect is read from the TestPc
// object, so that object has to be built before the first call.
TEST(GraphicsLibrary, Mode13OnlyOnAVga) {
    test_support::TestPc vga;
    EXPECT_TRUE(pc::graphics_set_mode(0x13));
    EXPECT_EQ(vga.machine.video.mode(), 0x13);
    EXPECT_TRUE(pc::graphics_restore_start_mode());
    EXPECT_EQ(vga.machine.video.mode(), vga.machine.start_mode());
}

TEST(GraphicsLibrary, EgaRefusesMode13AndTheColourTable) {
    test_support::TestPc ega(pc::AdapterKind::EGA);
    ega.machine.video.set_mode(0x10);
    EXPECT_FALSE(pc::graphics_set_mode(0x13));
    // A refused mode leaves the previous one in place.
    EXPECT_EQ(ega.machine.video.mode(), 0x10);
    std::array<uint32_t, 256> entries{};
    EXPECT_FALSE(pc::graphics_load_colour_table(entries));
}

TEST(GraphicsLibrary, LoadsPackedEntriesKeepingSixBitsOfEachComponent) {
    test_support::TestPc vga;
    pc::graphics_set_mode(0x13);
    std::array<uint32_t, 256> entries{};
    // Red sits in the low byte, green in the next and blue above it. For k = 200 they are 50, 8
    // and 13, packed as 0x0D0832.
    for (uint32_t k = 0; k < 256; ++k) entries[k] = (k / 4) | (k % 64) << 8 | (63 - k / 4) << 16;
    entries[255] = 0x00FFC17F;  // components above 63 keep their low six bits
    ASSERT_TRUE(pc::graphics_load_colour_table(entries));
    // Stops before 255, whose entry was replaced above: 0x7F, 0xC1 and 0xFF cut to six bits give
    // 0x3F, 0x01 and 0x3F.
    for (int k = 0; k < 255; ++k) {
        const pc::Rgb6 c = vga.machine.video.colour(k);
        EXPECT_EQ(c.r, k / 4);
        EXPECT_EQ(c.g, k % 64);
        EXPECT_EQ(c.b, 63 - k / 4);
    }
    const pc::Rgb6 last = vga.machine.video.colour(255);
    EXPECT_EQ(last.r, 0x3F);
    EXPECT_EQ(last.g, 0x01);
    EXPECT_EQ(last.b, 0x3F);
}

}  // namespace
