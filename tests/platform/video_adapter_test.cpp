// The adapter's planar semantics, mode sets and the register defaults.
#include "platform/video_adapter.h"

#include <gtest/gtest.h>

#include <array>

#include "support/ega_colours.h"

namespace {

// The colour number each palette register holds after a mode set. Register 6 holds 20, the brown,
// and registers 8 to 15 hold 56 to 63; the other seven hold their own index.
constexpr std::array<uint8_t, 16> DEFAULT_REGISTERS{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Paints the 8 pixels of one byte with the given colours, through write mode 2.
void paint_byte(pc::VideoAdapter& video, int page, int offset, const std::array<uint8_t, 8>& colours) {
    // In this mode the value is a colour and the bit mask picks the pixels that take it, so one
    // write per pixel paints the byte. The map mask is not set here: all four planes must be
    // enabled when this is called, or the colours come out incomplete.
    video.set_write_mode(2);
    for (int i = 0; i < 8; ++i) {
        // Bit 7 is the leftmost pixel, so colours[0] goes to the left end.
        video.set_bit_mask(static_cast<uint8_t>(0x80 >> i));
        video.write_byte(page, offset, colours[static_cast<size_t>(i)]);
    }
    // Back to the defaults, so that a test's next write is not limited to the last pixel painted.
    video.set_bit_mask(0xFF);
    video.set_write_mode(0);
}

// Reads the pixels back by coordinates, not through the planes, so it does not depend on the read
// map. With 80 bytes a row, offset 100 is row 1, x 160 to 167.
std::array<uint8_t, 8> byte_pixels(const pc::VideoAdapter& video, int page, int offset) {
    std::array<uint8_t, 8> colours{};
    const int x = (offset % pc::EGA_ROW_BYTES) * 8;
    const int y = offset / pc::EGA_ROW_BYTES;
    for (int i = 0; i < 8; ++i) colours[static_cast<size_t>(i)] = video.pixel(page, x + i, y);
    return colours;
}

// One byte written over eight painted pixels, and the pixels it leaves.
struct PlanarWrite {
    const char* name;
    int page;
    std::array<uint8_t, 8> before;
    int write_mode;
    uint8_t map_mask;
    // Bit 7 stands for the leftmost pixel: 0x24 takes in pixels 2 and 5, counted from 0.
    uint8_t bit_mask;
    uint8_t value;
    std::array<uint8_t, 8> after;
};

TEST(VideoAdapter, PlanarWritesChangeOnlyTheMaskedPixelsAndPlanes) {
    // In the second case colour 2 changes only the two low bits: 15 becomes 14 and 9 becomes 10,
    // while 6 already has them right. In the third, pixels 2 to 5 take the bits 1, 0, 0, 1 in
    // planes 0 and 2: 0 becomes 5, 0 stays, 15 loses both planes and becomes 10, and 15 stays.
    const PlanarWrite writes[] = {
        // Mode 2: the value is a colour (its low four bits) for the pixels under the bit mask.
        {"mode 2, pixels 2 and 5", 1, {1, 2, 3, 4, 5, 6, 7, 8}, 2, 0xF, 0x24, 0xFE, {1, 2, 14, 4, 5, 14, 7, 8}},
        // Planes the map mask leaves out keep their bits: colour 2 in planes 0 and 1 only.
        {"mode 2, planes 0 and 1", 0, {15, 15, 0, 0, 9, 9, 6, 6}, 2, 0x3, 0xFF, 0x02, {14, 14, 2, 2, 10, 10, 6, 6}},
        // Mode 0: each bit of the value goes into every enabled plane; 0xA5 has 1, 0, 0, 1 at pixels 2 ... 5.
        {"mode 0, planes 0 and 2", 0, {0, 0, 0, 0, 15, 15, 15, 15}, 0, 0x5, 0x3C, 0xA5, {0, 0, 5, 0, 10, 15, 15, 15}},
    };
    constexpr int OFFSET = 100;
    for (const PlanarWrite& w : writes) {
        pc::VideoAdapter video;
        video.set_mode(0x10);
        // Painting comes before the case's registers are set, because it needs all planes and
        // changes the write mode and bit mask itself.
        paint_byte(video, w.page, OFFSET, w.before);
        video.set_write_mode(w.write_mode);
        video.set_map_mask(w.map_mask);
        video.set_bit_mask(w.bit_mask);
        video.write_byte(w.page, OFFSET, w.value);
        EXPECT_EQ(byte_pixels(video, w.page, OFFSET), w.after) << w.name;
        // The same byte of the other page is untouched.
        EXPECT_EQ(byte_pixels(video, 1 - w.page, OFFSET), (std::array<uint8_t, 8>{})) << w.name;
    }
}

TEST(VideoAdapter, ReadByteGivesTheReadMapPlane) {
    pc::VideoAdapter video;
    video.set_mode(0x10);
    // Offset 27999 is the last byte of a page of 350 rows of 80 bytes.
    paint_byte(video, 1, 27999, {1, 2, 4, 8, 15, 0, 3, 12});
    // Plane n collects bit n of the eight colours, leftmost pixel first. Plane 0 is set in the odd
    // colours 1, 15 and 3, at pixels 0, 4 and 6, which gives 10001010.
    const std::array<uint8_t, 4> expected{0b10001010, 0b01001010, 0b00101001, 0b00011001};
    for (int plane = 0; plane < 4; ++plane) {
        video.set_read_map(plane);
        EXPECT_EQ(video.read_byte(1, 27999), expected[static_cast<size_t>(plane)]) << "plane " << plane;
    }
}

// The marker sequence the screen primitives use: read the four planes, clear the pixel
// in all planes, set it in the planes of the mark, restore the registers.
uint8_t mark(pc::VideoAdapter& video, int x, uint8_t colour, uint8_t& old_colour) {
    // Eight pixels share a byte and the leftmost has the highest bit: x = 3 is byte 0, shift 4.
    const int offset = x / 8;
    const int shift = 7 - x % 8;
    old_colour = 0;
    // Going from plane 3 down puts each plane's bit in its own place in the colour, since earlier
    // bits move up one with each turn.
    for (int plane = 3; plane >= 0; --plane) {
        video.set_read_map(plane);
        old_colour = static_cast<uint8_t>(old_colour << 1 | ((video.read_byte(0, offset) >> shift) & 1));
    }
    // The writes below need write mode 0, in which the value's bits go into the enabled planes;
    // the bit mask keeps them off the seven neighbours.
    video.set_bit_mask(static_cast<uint8_t>(1 << shift));
    video.set_map_mask(15);
    video.write_byte(0, offset, 0);
    // The mark is drawn only over a lower colour. Mark 14 on colour 9 shows 14, but on 14 or 15
    // the pixel stays black, so a mark remains visible on bright ground.
    if (colour > old_colour) {
        video.set_map_mask(colour);
        video.write_byte(0, offset, 0xFF);
    }
    video.set_map_mask(15);
    video.set_bit_mask(0xFF);
    return video.pixel(0, x, 0);
}

TEST(VideoAdapter, MarkerSequenceGivesTheMarkOrBlackAndLeavesNeighbours) {
    for (int present = 0; present < 16; ++present) {
        pc::VideoAdapter video;
        video.set_mode(0x10);
        // The neighbours get 9, neither 0 nor the mark's 14, so a write that spills over changes
        // them visibly.
        paint_byte(video, 0, 0, {9, 9, 9, static_cast<uint8_t>(present), 9, 9, 9, 9});
        uint8_t old_colour = 0;
        const uint8_t shown = mark(video, 3, 14, old_colour);
        EXPECT_EQ(old_colour, present);
        EXPECT_EQ(shown, present < 14 ? 14 : 0) << "on colour " << present;
        EXPECT_EQ(video.pixel(0, 2, 0), 9);
        EXPECT_EQ(video.pixel(0, 4, 0), 9);
    }
}

TEST(VideoAdapter, KeepMemoryModeSetsKeepPicturesAndText) {
    pc::VideoAdapter video;
    video.set_mode(3);
    video.write_char(1, 4, 7, 'H', 0x1F);
    video.set_mode(0x10);
    paint_byte(video, 1, 80 * 200 + 10, {1, 2, 3, 4, 5, 6, 7, 8});
    paint_byte(video, 0, 0, {15, 0, 15, 0, 15, 0, 15, 0});

    // The text written before the graphics mode set is still there, although that set was a
    // clearing one: it clears only the memory of the mode it enters. The flag then keeps this
    // mode's own memory as well.
    video.set_mode(3 | pc::MODE_KEEP_MEMORY);
    EXPECT_EQ(video.cell(1, 4, 7).ch, 'H');
    EXPECT_EQ(video.cell(1, 4, 7).attr, 0x1F);
    video.set_mode(0x10 | pc::MODE_KEEP_MEMORY);
    EXPECT_EQ(byte_pixels(video, 1, 80 * 200 + 10), (std::array<uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(video.pixel(0, 0, 0), 15);

    // The clearing variant clears the new mode's memory: both graphics pages here.
    video.set_mode(0x10);
    EXPECT_EQ(byte_pixels(video, 1, 80 * 200 + 10), (std::array<uint8_t, 8>{}));
    EXPECT_EQ(video.pixel(0, 0, 0), 0);
    // Cleared text memory holds blanks with attribute 7, not zero bytes.
    video.set_mode(3);
    EXPECT_EQ(video.cell(1, 4, 7).ch, ' ');
    EXPECT_EQ(video.cell(1, 4, 7).attr, 0x07);
}

TEST(VideoAdapter, EveryModeSetShowsPageZeroAndReloadsTheDefaults) {
    // 0x83 and 0x90 are modes 3 and 0x10 with the keep-memory bit 0x80. They must reset the
    // registers just as the clearing sets do, and mode() reports the number without that bit.
    for (uint8_t mode : {uint8_t{3}, uint8_t{0x10}, uint8_t{0x83}, uint8_t{0x90}}) {
        pc::VideoAdapter video;
        video.set_mode(0x10);
        video.set_display_page(1);
        // No default register holds 9, so one that is not reloaded shows up below.
        for (int i = 0; i < 16; ++i) video.set_palette_register(i, 9);
        video.set_border(5);
        video.set_colour(1, pc::Rgb6{1, 2, 3});
        video.set_write_mode(2);
        video.set_bit_mask(0x01);
        video.set_map_mask(0x02);

        ASSERT_TRUE(video.set_mode(mode));
        EXPECT_EQ(video.mode(), mode & 0x7F);
        EXPECT_EQ(video.display_page(), 0);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(video.palette_register(i), DEFAULT_REGISTERS[static_cast<size_t>(i)]);
        EXPECT_EQ(video.border(), 0);
        // The default for colour 1 is full blue, 42; the 3 set above must be gone.
        EXPECT_EQ(video.colour(1).b, 42);
        EXPECT_EQ(video.write_mode(), 0);
        EXPECT_EQ(video.bit_mask(), 0xFF);
        EXPECT_EQ(video.map_mask(), 15);
    }
}

TEST(VideoAdapter, DefaultColourTableHoldsTheSixtyFourEgaColours) {
    pc::VideoAdapter video;
    for (int value = 0; value < 64; ++value) {
        const pc::Rgb6 c = video.colour(value);
        EXPECT_EQ((std::array<uint8_t, 3>{c.r, c.g, c.b}), test_support::ega_rgb6(value)) << value;
    }
}

// Bits 0, 1 and 2 add 42 to blue, green and red, and bits 3, 4 and 5 add 21 to the same three. So
// 20 = 4 + 16 gives red 42 and green 21, and 63 gives 42 + 21 = 63 in all three.
TEST(VideoAdapter, EgaColoursFromRgbRGBBits) {
    struct Case {
        uint8_t value;
        pc::Rgb6 colour;
    };
    const std::array<Case, 8> cases{{
        {0, {0, 0, 0}},
        {1, {0, 0, 42}},
        {2, {0, 42, 0}},
        {4, {42, 0, 0}},
        {8, {0, 0, 21}},
        {20, {42, 21, 0}},  // brown
        {56, {21, 21, 21}},
        {63, {63, 63, 63}},
    }};
    for (const Case& c : cases) {
        const pc::Rgb6 got = pc::ega_colour(c.value);
        EXPECT_EQ(got.r, c.colour.r) << int{c.value};
        EXPECT_EQ(got.g, c.colour.g) << int{c.value};
        EXPECT_EQ(got.b, c.colour.b) << int{c.value};
    }
}

TEST(VideoAdapter, EgaHasNoMode13AndNoColourTable) {
    pc::VideoAdapter ega(pc::AdapterKind::EGA);
    ega.set_mode(0x10);
    // A refused set returns false and leaves the current mode in place, with or without the
    // keep-memory bit.
    EXPECT_FALSE(ega.set_mode(0x13));
    EXPECT_FALSE(ega.set_mode(0x93));
    EXPECT_EQ(ega.mode(), 0x10);
    const pc::Rgb6 before = ega.colour(3);
    // The EGA has no colour table to load, so this must have no effect.
    ega.set_colour(3, pc::Rgb6{1, 1, 1});
    EXPECT_EQ(ega.colour(3).r, before.r);

    pc::VideoAdapter vga;
    EXPECT_TRUE(vga.set_mode(0x13));
    EXPECT_FALSE(vga.set_mode(0x12));
    EXPECT_EQ(vga.mode(), 0x13);
}

TEST(VideoAdapter, DisplayPagesPerMode) {
    pc::VideoAdapter video;
    video.set_display_page(5);
    EXPECT_EQ(video.display_page(), 5);
    video.set_mode(0x10);
    video.set_display_page(1);
    EXPECT_EQ(video.display_page(), 1);
    // A page the mode lacks is ignored, not clipped or wrapped round: page 1 stays on show.
    video.set_display_page(2);  // mode 0x10 has two pages
    EXPECT_EQ(video.display_page(), 1);
}

TEST(VideoAdapter, CursorShapeAndPositionPerPage) {
    pc::VideoAdapter video;
    EXPECT_TRUE(video.cursor_visible());
    // Bit 5 of the start line, 0x20, switches the cursor off.
    video.set_cursor_shape(0x20, 7);
    EXPECT_FALSE(video.cursor_visible());
    video.set_cursor(0, 3, 9);
    video.set_cursor(1, 24, 79);
    EXPECT_EQ(video.cursor_row(0), 3);
    EXPECT_EQ(video.cursor_column(0), 9);
    EXPECT_EQ(video.cursor_row(1), 24);
    EXPECT_EQ(video.cursor_column(1), 79);
}

TEST(VideoAdapter, GenerationGrowsWithEveryVisibleChange) {
    pc::VideoAdapter video;
    uint64_t seen = video.generation();
    // Compares with the last generation seen and then moves that mark up, so each check covers
    // only the change made since the one before it.
    auto changed = [&] {
        const bool grew = video.generation() > seen;
        seen = video.generation();
        return grew;
    };
    video.write_char(0, 0, 0, 'x', 7);
    EXPECT_TRUE(changed());
    video.set_palette_register(3, 9);
    EXPECT_TRUE(changed());
    video.set_colour(9, pc::Rgb6{1, 2, 3});
    EXPECT_TRUE(changed());
    video.set_mode(0x10);
    EXPECT_TRUE(changed());
    video.write_byte(0, 0, 0xFF);
    EXPECT_TRUE(changed());
    video.set_display_page(1);
    EXPECT_TRUE(changed());
}

}  // namespace
