#include <gtest/gtest.h>

#include <array>

#include "image/shared_state.h"
#include "support/test_machine.h"
#include "ui/help.h"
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

// With the help file open the page waits for Esc in text mode; the picture on
// graphics page 1 is still there afterwards.
TEST(HelpOverGraphics, ShowsThePageUntilEscAndKeepsThePicture) {
    test_support::TestPc test_pc;
    test_pc.machine.dos.set_data_directory(SPARN_BUILD_DATA_DIR);
    ui::HelpFile help_file;
    if (!ui::open_help_file(test_pc.machine.dos, test_pc.machine.dos.data_file_name("sparn13.hlp"), help_file))
        GTEST_SKIP() << "no help file was built";
    const image::RowOffsets row_offsets = image::initial_row_offsets();
    const image::Lut lut = image::initial_lut();
    ui::set_video_mode(ui::MODE_EGA);
    ui::set_write_mode_2();
    const std::array<uint8_t, 3> values{255, 128, 16};
    ui::draw_pixels(1, 10, row_offsets[5], lut, 3, values.data());
    ui::reset_write_mode();
    test_pc.press("Esc");
    const image::SharedState s;

    view::help_over_graphics(45, s.display.palette);
    ui::close_help_file(help_file);

    EXPECT_FALSE(test_pc.machine.keyboard.has_key()) << "the help page read the Esc";
    const auto& video = pc::machine().video;
    EXPECT_EQ(video.mode() & 0x7F, ui::MODE_EGA);
    EXPECT_EQ(video.display_page(), 1);
    EXPECT_EQ(video.pixel(1, 10, 4), 15);
    EXPECT_EQ(video.pixel(1, 11, 4), 8);
    EXPECT_EQ(video.pixel(1, 12, 4), 1);
}

}  // namespace
