// What the monitor shows: colours through both palette branches, text, blink and cursor.
#include "platform/renderer.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/font.h"
#include "support/ega_colours.h"

namespace {

using Rgb8 = std::array<uint8_t, 3>;

// Pixels lie row after row, three bytes each: (17, 300) in a 640-wide frame starts at (300 * 640 +
// 17) * 3 = 576051. There is no range check, so x and y must lie inside the frame.
Rgb8 at(const pc::Frame& frame, int x, int y) {
    const size_t i = static_cast<size_t>((y * frame.width_px + x) * 3);
    return Rgb8{frame.rgb[i], frame.rgb[i + 1], frame.rgb[i + 2]};
}

// Write mode 2 takes the byte as a colour, and the one-bit mask limits it to a single pixel: x =
// 17 is byte 2 of the row, mask 0x40. Mask and mode are put back afterwards so that later writes
// reach whole bytes again.
void paint_pixel(pc::VideoAdapter& video, int page, int x, int y, uint8_t colour) {
    video.set_write_mode(2);
    video.set_bit_mask(static_cast<uint8_t>(0x80 >> (x % 8)));
    video.write_byte(page, y * pc::EGA_ROW_BYTES + x / 8, colour);
    video.set_bit_mask(0xFF);
    video.set_write_mode(0);
}

TEST(Renderer, SixBitComponentsInEightBits) {
    // The formula rounds to the nearest value: 10 gives 2581 / 63 = 40 and 20 gives 5131 / 63 =
    // 81. The fixed values below guard the four levels that the EGA colours are made of.
    for (int c = 0; c < 64; ++c) EXPECT_EQ(pc::expand_6bit(static_cast<uint8_t>(c)), (c * 255 + 31) / 63) << c;
    EXPECT_EQ(pc::expand_6bit(0), 0);
    EXPECT_EQ(pc::expand_6bit(21), 85);
    EXPECT_EQ(pc::expand_6bit(42), 170);
    EXPECT_EQ(pc::expand_6bit(63), 255);
}

TEST(Renderer, VgaPixelGoesThroughRegisterThenColourTable) {
    pc::VideoAdapter video;
    video.set_mode(0x10);
    video.set_display_page(1);
    // Colour 6 is painted before the register and the table change, so the picture has to follow
    // both without being drawn again.
    paint_pixel(video, 1, 17, 300, 6);
    video.set_palette_register(6, 77 & 63);  // register 6 now names entry 13
    video.set_colour(13, pc::Rgb6{10, 20, 30});
    pc::Frame frame;
    pc::render_frame(video, true, frame);
    ASSERT_EQ(frame.width_px, 640);
    ASSERT_EQ(frame.height_px, 350);
    // 10, 20 and 30 widened from six bits to eight.
    EXPECT_EQ(at(frame, 17, 300), (Rgb8{40, 81, 121}));
    // A colour-table change alone shows at once; so does a grey ramp in entry 0.
    video.set_colour(13, pc::Rgb6{63, 0, 1});
    video.set_colour(0, pc::Rgb6{4, 4, 4});
    pc::render_frame(video, true, frame);
    EXPECT_EQ(at(frame, 17, 300), (Rgb8{255, 0, 4}));
    // The pixel to the left was not painted. It holds colour 0, whose register 0 leads to entry 0,
    // and 4 widens to 16.
    EXPECT_EQ(at(frame, 16, 300), (Rgb8{16, 16, 16}));
}

TEST(Renderer, EgaRegisterValueIsTheColourWhateverTheTable) {
    pc::VideoAdapter video(pc::AdapterKind::EGA);
    video.set_mode(0x10);
    // The bottom right pixel sits in the last byte of the page, 349 * 80 + 79 = 27999, under mask
    // 0x01.
    paint_pixel(video, 0, 639, 349, 15);
    paint_pixel(video, 0, 0, 0, 6);
    pc::Frame frame;
    pc::render_frame(video, true, frame);
    EXPECT_EQ(at(frame, 0, 0), (Rgb8{170, 85, 0}));  // register 6 = 20, brown
    EXPECT_EQ(at(frame, 639, 349), (Rgb8{255, 255, 255}));
    // Bit 5 adds a third of red (21, shown as 85) and bit 0 two thirds of blue (42, shown as 170).
    video.set_palette_register(15, 0b100001);  // r and B: a dark red with full blue
    pc::render_frame(video, true, frame);
    EXPECT_EQ(at(frame, 639, 349), (Rgb8{85, 0, 170}));
}

// The VGA looks the register value up in its colour table, the EGA turns it into a colour
// directly. With the default table both must agree, and the separate reference in ega_rgb8 catches
// the two being wrong in the same way.
TEST(Renderer, AllSixtyFourRegisterValuesMatchOnBothAdapters) {
    pc::VideoAdapter vga;
    pc::VideoAdapter ega(pc::AdapterKind::EGA);
    // A full block shows nothing but its foreground, colour 7.
    vga.write_char(0, 0, 0, 0xDB, 0x07);
    ega.write_char(0, 0, 0, 0xDB, 0x07);
    pc::Frame vga_frame;
    pc::Frame ega_frame;
    for (int value = 0; value < 64; ++value) {
        vga.set_palette_register(7, static_cast<uint8_t>(value));
        ega.set_palette_register(7, static_cast<uint8_t>(value));
        pc::render_frame(vga, true, vga_frame);
        pc::render_frame(ega, true, ega_frame);
        EXPECT_EQ(at(vga_frame, 3, 3), at(ega_frame, 3, 3)) << value;
        EXPECT_EQ(at(ega_frame, 3, 3), test_support::ega_rgb8(value)) << value;
    }
}

TEST(Renderer, TextCellsForegroundBackgroundAndBlink) {
    pc::VideoAdapter video;
    // Attribute 0x1E is yellow (14) on blue (1). Row 1, column 2 puts the cell at pixel (16, 14),
    // and the blinking one follows at x = 24.
    video.write_char(0, 1, 2, 'W', 0x1E);
    video.write_char(0, 1, 3, 'W', 0xAE);  // blinking yellow on green
    // Bit 5 of the start line hides the cursor, so blinking is all that can differ between the two
    // phases.
    video.set_cursor_shape(0x20, 0);
    pc::Frame on;
    pc::Frame off;
    pc::render_frame(video, true, on);
    pc::render_frame(video, false, off);
    const Rgb8 yellow{255, 255, 85};
    const Rgb8 blue{0, 0, 170};
    const Rgb8 green{0, 170, 0};
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool bit = (pc::FONT_8X14['W'][static_cast<size_t>(y)] & (0x80 >> x)) != 0;
            EXPECT_EQ(at(on, 16 + x, 14 + y), bit ? yellow : blue);
            EXPECT_EQ(at(off, 16 + x, 14 + y), bit ? yellow : blue);
            EXPECT_EQ(at(on, 24 + x, 14 + y), bit ? yellow : green);
            // In the off phase a blinking cell shows plain background, while the steady cell
            // beside it keeps its glyph.
            EXPECT_EQ(at(off, 24 + x, 14 + y), green);
        }
    }
}

TEST(Renderer, UnderlineCursorOnTheDisplayedPageInTheOnPhase) {
    pc::VideoAdapter video;
    video.write_char(0, 10, 20, ' ', 0x1F);
    video.set_cursor(0, 10, 20);
    video.set_cursor_shape(6, 7);
    pc::Frame on;
    pc::Frame off;
    pc::render_frame(video, true, on);
    pc::render_frame(video, false, off);
    const Rgb8 white{255, 255, 255};
    const Rgb8 blue{0, 0, 170};
    for (int line = 0; line < 14; ++line) {
        // x = 163 lies in column 20 (160 to 167) and y = 140 starts row 10. The cell holds a
        // space, so white can come from the cursor alone, drawn in the attribute's foreground 15.
        EXPECT_EQ(at(on, 163, 140 + line), line >= 12 ? white : blue) << line;
        EXPECT_EQ(at(off, 163, 140 + line), blue) << line;
    }
    video.set_cursor_shape(0x26, 7);  // hidden
    pc::render_frame(video, true, on);
    EXPECT_EQ(at(on, 163, 153), blue);
    // The cursor of a page that is not displayed is not shown.
    video.set_cursor_shape(6, 7);
    // Page 0 keeps its cursor at row 10, column 20. The same cell of page 1 is written in the same
    // attribute, so using the wrong page's position would turn the probed pixel white.
    video.set_cursor(1, 0, 0);
    video.set_display_page(1);
    video.write_char(1, 10, 20, ' ', 0x1F);
    pc::render_frame(video, true, on);
    EXPECT_EQ(at(on, 163, 153), blue);
}

TEST(Renderer, Mode13ShowsTheColourTableDirectly) {
    pc::VideoAdapter video;
    video.set_mode(0x13);
    video.put_pixel_256(319, 199, 200);
    video.put_pixel_256(0, 0, 7);
    video.set_colour(200, pc::Rgb6{63, 31, 0});
    video.set_palette_register(7, 0);  // the registers play no part in mode 0x13
    pc::Frame frame;
    pc::render_frame(video, true, frame);
    ASSERT_EQ(frame.width_px, 320);
    ASSERT_EQ(frame.height_px, 200);
    EXPECT_EQ(frame.rgb.size(), size_t{320 * 200 * 3});
    // 31 widens to (31 * 255 + 31) / 63 = 125.
    EXPECT_EQ(at(frame, 319, 199), (Rgb8{255, 125, 0}));
    // Entry 7 still has its default grey, 42 in each component. Had register 7 been consulted, its
    // new value 0 would have made the pixel black.
    EXPECT_EQ(at(frame, 0, 0), (Rgb8{170, 170, 170}));
}

}  // namespace
