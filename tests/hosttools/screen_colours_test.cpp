// The colours of the pixel values, worked out the way the display shows them.
#include "hosttools/convert/screen_colours.h"

#include <gtest/gtest.h>

#include <sstream>

namespace hosttools {
namespace {

// The four levels of an EGA colour component, 0, 1/3, 2/3 and all, on the 0-255 scale.
constexpr std::array<uint8_t, 4> LEVELS{0, 85, 170, 255};

// Register values 0 ... 63 as rgbRGB: the level of red, green and blue.
constexpr const char* EGA_LEVELS =
    "000 002 020 022 200 202 220 222 001 003 021 023 201 203 221 223 "
    "010 012 030 032 210 212 230 232 011 013 031 033 211 213 231 233 "
    "100 102 120 122 300 302 320 322 101 103 121 123 301 303 321 323 "
    "110 112 130 132 310 312 330 332 111 113 131 133 311 313 331 333";

formats::Lut identity_indices() {
    formats::Lut lut{};
    for (size_t v = 0; v < lut.size(); ++v) lut[v] = static_cast<uint8_t>(v & 15);
    return lut;
}

TEST(SixteenColourView, GivesEveryEgaRegisterValueItsColour) {
    std::istringstream levels(EGA_LEVELS);
    for (int first = 0; first < 64; first += 16) {
        formats::PaletteRecord palette{{}, 0};
        for (int k = 0; k < 16; ++k) palette.registers[static_cast<size_t>(k)] = static_cast<uint8_t>(first + k);
        ValueColours colours{};
        sixteen_colour_view(identity_indices(), palette, colours);
        for (int k = 0; k < 16; ++k) {
            std::string rgb;
            levels >> rgb;
            const Rgb8 want{LEVELS[static_cast<size_t>(rgb[0] - '0')], LEVELS[static_cast<size_t>(rgb[1] - '0')],
                            LEVELS[static_cast<size_t>(rgb[2] - '0')]};
            EXPECT_EQ(colours[static_cast<size_t>(k)], want) << "register value " << first + k;
        }
    }
}

TEST(SixteenColourView, ShowsTheStartUpGreyRampThroughTheLut) {
    formats::Lut lut{};
    for (size_t v = 0; v < lut.size(); ++v) lut[v] = static_cast<uint8_t>(15 - v / 16);
    ValueColours colours{};
    sixteen_colour_view(lut, formats::START_UP_PALETTE, colours);
    // Indices 0 ... 14 are greys 0, 4, ... 56 of 63; index 15 keeps the white of entry 63.
    EXPECT_EQ(colours[0], (Rgb8{255, 255, 255}));
    EXPECT_EQ(colours[16], (Rgb8{227, 227, 227}));
    EXPECT_EQ(colours[100], (Rgb8{146, 146, 146}));
    EXPECT_EQ(colours[239], (Rgb8{16, 16, 16}));
    EXPECT_EQ(colours[255], (Rgb8{0, 0, 0}));
}

TEST(SixteenColourView, UsesOnlyTheLowFourBitsOfALutEntry) {
    formats::Lut lut{};
    lut[1] = 0x13;
    ValueColours colours{};
    sixteen_colour_view(lut, formats::PaletteRecord{{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}, 0},
                        colours);
    EXPECT_EQ(colours[1], (Rgb8{0, 170, 170}));
}

}  // namespace
}  // namespace hosttools
