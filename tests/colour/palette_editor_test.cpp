/*
 * Drives the palette editor with keys pressed before it starts, then checks the page 1 pixels, the
 * readouts, the adapter's palette registers and the stored palette. An edit reaches the adapter
 * register at once, but the palette in display changes only on Enter. Runs that end with Enter or
 * Esc give RETURNED, and runs that use up their keys inside the editor give 3, with the screen
 * left as it was at that moment.
 */
#include "colour/palette_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/shared_state.h"
#include "support/test_machine.h"
#include "ui/screen.h"

namespace {

using test_support::RETURNED;
// A register holds two bits for each component: 4 and 32 for red, 2 and 16 for green, 1 and 8 for
// blue. Levels 0 to 3 add the smaller-valued bit as 2 and the larger as 1, so red 3 is 4 + 32 =
// 36, and entry 6 with 20 is red 2, green 1.
constexpr ui::PaletteRecord START_UP_EGA{{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}, 0};

class PaletteEditor : public ::testing::Test {
protected:
    PaletteEditor() : pc(pc::AdapterKind::EGA) { ui::set_video_mode(ui::MODE_EGA); }

    int run(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) pc.press(key);
        return test_support::run_until_end([&] { colour::palette_editor(display); });
    }

    // Rows count from 1 on screen and from 0 in the adapter.
    uint8_t pixel(int x, int row) const { return pc.machine.video.pixel(1, x, row - 1); }
    std::string readout(int column, int length) const { return pc.row_text(23, 1).substr(column, length); }

    test_support::TestPc pc;
    image::DisplaySettings display{.palette = START_UP_EGA};
    // An alias into display, so what the editor stores there is seen through this name.
    ui::PaletteRecord& palette = display.palette;
};

TEST_F(PaletteEditor, StartsOnEntry0WithItsLevelsAndTheEntryColumnSelected) {
    ASSERT_EQ(run({}), 3);
    EXPECT_EQ(pc.machine.video.display_page(), 1);
    EXPECT_EQ(readout(14, 8), "Red =  0");
    EXPECT_EQ(readout(35, 10), "Green =  0");
    EXPECT_EQ(readout(57, 9), "Blue =  0");
    // The entry column's brackets in white beside band 0 (rows 273-288), the gauges' in grey.
    for (int row : {273, 288}) {
        EXPECT_EQ(pixel(582, row), 15) << row;
        EXPECT_EQ(pixel(601, row), 15) << row;
        EXPECT_EQ(pixel(109, row), 7) << row;
        EXPECT_EQ(pixel(178, row), 7) << row;
        EXPECT_EQ(pixel(354, row), 7) << row;
        EXPECT_EQ(pixel(530, row), 7) << row;
    }
    EXPECT_EQ(pixel(582, 272), 0);
    // The gauges' white outlines and the entry bar in the 16 colours.
    EXPECT_EQ(pixel(112, 288), 15);
    EXPECT_EQ(pixel(175, 225), 15);
    EXPECT_EQ(pixel(111, 226), 15);
    EXPECT_EQ(pixel(176, 287), 15);
    EXPECT_EQ(pixel(140, 250), 0);
    // Band e covers rows 273 - 16e to 288 - 16e, so entry 15 ends at the top in rows 33-48. Two
    // opposite corners are probed in each band.
    for (int e = 0; e < 16; ++e) {
        EXPECT_EQ(pixel(584, 288 - 16 * e), e) << e;
        EXPECT_EQ(pixel(599, 273 - 16 * e), e) << e;
    }
}

struct KeysCase {
    const char* name;
    std::vector<std::string> keys;
    std::array<uint8_t, 16> registers;
};

TEST_F(PaletteEditor, EnterKeepsTheEditedRegisters) {
    const std::array<uint8_t, 16> start = START_UP_EGA.registers;
    // The expected registers are the start-up ones with just the listed entries replaced, so a
    // change to another entry fails too.
    auto with = [&](std::initializer_list<std::pair<int, uint8_t>> changes) {
        std::array<uint8_t, 16> r = start;
        for (auto [e, v] : changes) r[static_cast<size_t>(e)] = v;
        return r;
    };
    // In the case that goes down from entry 0, Left selects blue and Down takes blue of 63 from
    // level 3 to 2, which drops the bit of 8 and leaves 55.
    const KeysCase cases[] = {
        {"Right from column 4 applies the unchanged levels", {"Right", "Enter"}, start},
        {"red of entry 0 to 3", {"Right", "Up", "Up", "Up", "Enter"}, with({{0, 36}})},
        {"Up at level 3 gives 0", {"Right", "Up", "Up", "Up", "Up", "Enter"}, start},
        {"Left from column 1 wraps to the entry",
         {"Right", "Up", "Left", "Up", "Right", "Up", "Enter"},
         with({{0, 32}, {1, 1 + 32}})},
        {"Down at entry 0 gives entry 15", {"Down", "Left", "Down", "Enter"}, with({{15, 55}})},
        {"Left from column 4 is blue", {"Left", "Up", "Enter"}, with({{0, 8}})},
        {"green of entry 6 (brown) to 0",
         {"Up", "Up", "Up", "Up", "Up", "Up", "Right", "Right", "Down", "Enter"},
         with({{6, 4}})},
    };
    for (const KeysCase& c : cases) {
        // Enter in the previous case stored its edit, so each case needs the start-up palette
        // again.
        palette = START_UP_EGA;
        ui::set_video_mode(ui::MODE_EGA);
        ASSERT_EQ(run(c.keys), RETURNED) << c.name;
        EXPECT_EQ(palette.registers, c.registers) << c.name;
        EXPECT_EQ(palette.grey_ramp, 0) << c.name;
        for (int e = 0; e < 16; ++e) {
            EXPECT_EQ(pc.machine.video.palette_register(e), c.registers[static_cast<size_t>(e)]) << c.name << e;
        }
    }
}

TEST_F(PaletteEditor, TheRegisterChangesOnScreenAtOnce) {
    ASSERT_EQ(run({"Right", "Up", "Up", "Up"}), 3);
    EXPECT_EQ(pc.machine.video.palette_register(0), 36);
    EXPECT_EQ(readout(19, 3), "  3");
    EXPECT_EQ(palette, START_UP_EGA) << "nothing is kept before Enter";
}

TEST_F(PaletteEditor, EscKeepsThePaletteAndClearsTheReadoutsAndBrackets) {
    ASSERT_EQ(run({"Right", "Up", "Up", "Left", "Up", "Esc"}), RETURNED);
    EXPECT_EQ(palette, START_UP_EGA);
    EXPECT_EQ(pc.row_text(23, 1), std::string(80, ' '));
    // The left and right bracket columns of the three gauges and the entry bar, scanned over all
    // four level bands because the keys moved the brackets off band 0.
    for (int x : {109, 178, 285, 354, 461, 530, 582, 601}) {
        for (int row = 225; row <= 288; ++row) EXPECT_EQ(pixel(x, row), 0) << x << " row " << row;
    }
}

TEST_F(PaletteEditor, AnEntryLeftBehindKeepsItsLevels) {
    // Red 1 for entry 0, then entry 1, then back to entry 0.
    ASSERT_EQ(run({"Right", "Up", "Left", "Up", "Down"}), 3);
    EXPECT_EQ(readout(19, 3), "  1");
    EXPECT_EQ(pc.machine.video.palette_register(0), 32);
    // The gauge's bracket marks level 1 (rows 257-272) in grey.
    EXPECT_EQ(pixel(109, 260), 7);
    EXPECT_EQ(pixel(109, 280), 0);
}

}  // namespace
