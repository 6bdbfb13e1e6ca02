// PNG pictures of frames: 8-bit RGB, optionally with a pHYs chunk that records
// the shape of a pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/renderer.h"

namespace pc {

// Pixels per unit along x and y, with the unit unknown: only their ratio counts.
// A pixel is (1 / x_per_unit) wide and (1 / y_per_unit) tall.
struct PixelAspect {
    uint32_t x_per_unit = 1;
    uint32_t y_per_unit = 1;
};

void encode_png(const Frame& frame, const std::optional<PixelAspect>& aspect, std::vector<uint8_t>& png);

// Writes the picture to path, replacing a file of that name. With exclusive set
// an existing file is left alone and the call fails. Returns false on any failure.
bool write_png_file(const std::string& path, const Frame& frame, const std::optional<PixelAspect>& aspect,
                    bool exclusive = false);

}  // namespace pc
