/*
 * Checks what a palette record does to the sixteen registers, the border and the colour table. In
 * these cases a grey_ramp whose low byte is 1 rewrites table entries, while other values load the
 * registers and the border.
 */
#include <gtest/gtest.h>

#include "support/test_machine.h"
#include "ui/screen.h"

namespace {

// Distinct register values, so a swapped or skipped register shows.
constexpr ui::PaletteRecord DISTINCT{{9, 18, 27, 36, 45, 54, 63, 1, 2, 3, 4, 5, 6, 7, 8, 10}, 0};

void expect_registers(const test_support::TestPc& pc, const ui::PaletteRecord& palette) {
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(pc.machine.video.palette_register(k), palette.registers[static_cast<size_t>(k)]) << "register " << k;
    }
}

TEST(ColourRegisters, EgaBranchLoadsTheRegistersAndTheBorderFromTheFlagsLowByte) {
    const struct {
        int32_t flag;
        uint8_t border;
    } cases[] = {{0, 0}, {7, 7}, {0x0200, 0}, {0x0305, 5}};
    for (const auto& c : cases) {
        test_support::TestPc pc;
        // A border that no case expects, so the cases wanting 0 show that it was written.
        pc.machine.video.set_border(44);
        ui::PaletteRecord palette = DISTINCT;
        palette.grey_ramp = c.flag;
        ui::apply_palette(palette);
        expect_registers(pc, palette);
        EXPECT_EQ(pc.machine.video.border(), c.border) << "flag " << c.flag;
    }
}

TEST(ColourRegisters, GreyRampBranchSetsTheNamedColourTableEntriesOnly) {
    for (int32_t flag : {1, 0x0101}) {
        test_support::TestPc pc;
        ui::apply_palette(DISTINCT);
        // Set after the first apply_palette, whose zero flag would have put the border at 0.
        pc.machine.video.set_border(3);
        const pc::Rgb6 untouched = pc.machine.video.colour(10);  // register 15's entry
        const pc::Rgb6 other = pc.machine.video.colour(100);
        ui::PaletteRecord grey = DISTINCT;
        grey.grey_ramp = flag;
        ui::apply_palette(grey);
        expect_registers(pc, DISTINCT);
        EXPECT_EQ(pc.machine.video.border(), 3);
        // Register k names the entry and k sets the level: register 6 holds 63, so entry 63
        // becomes 24, 24, 24. Register 15 is left out of the ramp.
        for (int k = 0; k < 15; ++k) {
            const pc::Rgb6 rgb = pc.machine.video.colour(DISTINCT.registers[static_cast<size_t>(k)]);
            EXPECT_EQ(rgb.r, 4 * k) << "register " << k;
            EXPECT_EQ(rgb.g, 4 * k) << "register " << k;
            EXPECT_EQ(rgb.b, 4 * k) << "register " << k;
        }
        EXPECT_EQ(pc.machine.video.colour(10).r, untouched.r);
        EXPECT_EQ(pc.machine.video.colour(100).g, other.g);
    }
}

TEST(ColourRegisters, TheStandardRecordAsAGreyRampKeepsEntry63White) {
    test_support::TestPc pc;
    ui::PaletteRecord grey = ui::STANDARD_TEXT_PALETTE;
    grey.grey_ramp = 1;
    ui::apply_palette(grey);
    const pc::Rgb6 white = pc.machine.video.colour(63);
    EXPECT_EQ(white.r, 63);
    EXPECT_EQ(white.g, 63);
    EXPECT_EQ(white.b, 63);
    // 24, 52 and 56 are the levels 4 * k of registers 6, 13 and 14. Continuing to register 15
    // would give 60 instead of the 63 expected above.
    EXPECT_EQ(pc.machine.video.colour(20).r, 24);
    EXPECT_EQ(pc.machine.video.colour(61).b, 52);
    EXPECT_EQ(pc.machine.video.colour(62).b, 56);
}

TEST(ColourRegisters, ChangingOneRegisterLoadsTheWholeRecordWhateverTheFlag) {
    test_support::TestPc pc;
    ui::PaletteRecord palette = DISTINCT;
    palette.grey_ramp = 1;
    // Through apply_palette this flag would take the grey branch. Here the registers are loaded
    // and the border takes the flag's low byte, 1.
    ui::change_palette_register(6, 20, palette);
    EXPECT_EQ(palette.registers[6], 20);
    expect_registers(pc, palette);
    EXPECT_EQ(pc.machine.video.border(), 1);
}

}  // namespace
