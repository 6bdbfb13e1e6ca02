// The attribute controller's palette registers, the border register and the VGA
// colour table, with the defaults a mode set loads.
#include <cassert>
#include <cstddef>

#include "platform/video_adapter.h"

namespace pc {

namespace {

// The grey ramp the VGA BIOS puts behind the 16 EGA colours in mode 0x13.
constexpr std::array<uint8_t, 16> MODE_13_GREYS{0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

}  // namespace

void VideoAdapter::load_defaults() {
    palette_ = DEFAULT_PALETTE_REGISTERS;
    border_ = 0;
    colour_table_.fill(Rgb6{});
    if (mode_ == 0x13) {
        // First the 16 default colours, then greys, then a 6 x 6 x 6 colour cube.
        for (size_t i = 0; i < 16; ++i) colour_table_[i] = ega_colour(DEFAULT_PALETTE_REGISTERS[i]);
        for (size_t i = 0; i < 16; ++i)
            colour_table_[16 + i] = Rgb6{MODE_13_GREYS[i], MODE_13_GREYS[i], MODE_13_GREYS[i]};
        size_t entry = 32;
        for (int r = 0; r < 6; ++r) {
            for (int g = 0; g < 6; ++g) {
                for (int b = 0; b < 6; ++b) {
                    auto level = [](int step) { return static_cast<uint8_t>(step * 63 / 5); };
                    colour_table_[entry++] = Rgb6{level(r), level(g), level(b)};
                }
            }
        }
    } else {
        // The 16-colour modes: the first 64 entries are the 64 EGA colours, so a
        // palette register value means the same colour on a VGA as on an EGA.
        for (size_t i = 0; i < 64; ++i) colour_table_[i] = ega_colour(static_cast<uint8_t>(i));
    }
    ++generation_;
}

void VideoAdapter::set_palette_register(int index, uint8_t value) {
    assert(index >= 0 && index < 16 && "palette register index out of range");
    palette_[static_cast<size_t>(index & 15)] = value & 0x3F;
    ++generation_;
}

void VideoAdapter::set_border(uint8_t value) {
    border_ = value & 0x3F;
    ++generation_;
}

void VideoAdapter::set_colour(int index, Rgb6 rgb) {
    if (kind_ == AdapterKind::EGA) return;
    colour_table_[static_cast<size_t>(index & 255)] =
        Rgb6{static_cast<uint8_t>(rgb.r & 63), static_cast<uint8_t>(rgb.g & 63), static_cast<uint8_t>(rgb.b & 63)};
    ++generation_;
}

}  // namespace pc
