/*
 * Fills a colour table with 64 grey steps of four entries each; entry 255 becomes 0x003F3F3F.
 */
#include "colour/grey_vga_palette.h"

#include <cstddef>

namespace colour {

void build_grey_vga_palette(VgaPalette& vga_palette) {
    for (size_t k = 0; k < vga_palette.size(); ++k) {
        const auto g = static_cast<uint32_t>(k / 4);
        vga_palette[k] = g + 256 * g + 65536 * g;
    }
}

}  // namespace colour
