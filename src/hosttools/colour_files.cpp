/*
 * Builds the table of display colours for pixel values from an optional LUT file and an optional
 * palette file. The files are checked by their size alone, and the palette's size also decides
 * which of two views is built. The colours are handed on to be filled after the checks have
 * passed, so a refused file leaves them as they were.
 */
#include "hosttools/colour_files.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "formats/file_layouts.h"
#include "hosttools/file_replacement.h"

namespace hosttools {

namespace {

bool read_whole(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = path + ": cannot open it (" + system_reason() + ")";
        return false;
    }
    // Replaces the old contents, which lets the caller use one buffer for both files. An empty
    // file reads as 0 bytes and is then refused by the size checks.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string size_text(size_t bytes) {
    return bytes == 1 ? std::string("1 byte") : std::to_string(bytes) + " bytes";
}

}  // namespace

bool load_value_colours(const std::string& lut_path, const std::string& palette_path, ValueColours& colours,
                        std::string& reason) {
    formats::Lut lut = formats::initial_lut();
    std::vector<uint8_t> bytes;
    if (!lut_path.empty()) {
        if (!read_whole(lut_path, bytes, reason)) return false;
        // The LUT has a fixed size, so the copy below is in bounds because the sizes are equal.
        if (bytes.size() != lut.size()) {
            reason = lut_path + ": " + size_text(bytes.size()) + ", but a LUT file holds 256";
            return false;
        }
        std::copy(bytes.begin(), bytes.end(), lut.begin());
    }
    if (palette_path.empty()) {
        // Without a palette file the start-up palette is used, with the LUT just read or else the
        // initial one.
        sixteen_colour_view(lut, formats::START_UP_PALETTE, colours);
        return true;
    }
    if (!read_whole(palette_path, bytes, reason)) return false;
    if (bytes.size() == formats::PALETTE_FILE_BYTES) {
        formats::PaletteRecord palette;
        formats::palette_from_bytes(std::span<const uint8_t, formats::PALETTE_FILE_BYTES>(bytes.data(), bytes.size()),
                                    palette);
        sixteen_colour_view(lut, palette, colours);
    } else if (bytes.size() == VGA_PALETTE_FILE_BYTES) {
        vga_256_view(VgaPaletteBytes(bytes.data(), bytes.size()), lut_path.empty() ? nullptr : &lut, colours);
    } else {
        reason = palette_path + ": " + size_text(bytes.size()) +
                 ", but a palette file holds 20 (16 colours) or 1,024 (256 colours)";
        return false;
    }
    return true;
}

}  // namespace hosttools
