#include <gtest/gtest.h>

#include <array>

#include "image/shared_state.h"
#include "support/test_machine.h"
#include "ui/screen.h"
#include "view/display.h"

namespace {

// No help file is open here, so the help page returns at once: what is left to
// see is the round trip through text mode.
TEST(HelpOverGraphics, ComesBackToTheUntouchedPictureOnPage1WithThePalette) {
    test_support::TestPc test_pc(pc::AdapterKind::EGA);
    const image::RowOffsets row_offsets = image::initial_row_offsets();
    const image::Lut lut = image::initial_lut();
    ui::set_video_mode(ui::MODE_EGA);
    ui::set_write_mode_2();
    std::array<uint8_t, 16> values{};
    for (int i = 0; i < 16; ++i) values[static_cast<size_t>(i)] = static_cast<uint8_t>(16 * i);
    ui::draw_pixels(1, 301, row_offsets[200], lut, 16, values.data());
    ui::reset_write_mode();
    const ui::PaletteRecord palette{{0, 9, 18, 27, 36, 45, 54, 63, 1, 2, 3, 4, 5, 6, 7, 8}, 0};

    view::help_over_graphics(45, palette);

    const auto& video = pc::machine().video;
    EXPECT_EQ(video.mode() & 0x7F, ui::MODE_EGA);
    EXPECT_EQ(video.display_page(), 1);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(video.pixel(1, 301 + i, 199), i);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(video.palette_register(k), palette.registers[static_cast<size_t>(k)]);
}

}  // namespace
