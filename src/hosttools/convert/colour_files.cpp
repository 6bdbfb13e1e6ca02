#include "hosttools/convert/colour_files.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "formats/file_layouts.h"
#include "hosttools/files/file_replacement.h"

namespace hosttools {

namespace {

HostResult read_whole(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return host_failure(formats::FileOutcome::INPUT_OPEN_FAILED,
                            path + ": cannot open it (" + system_reason() + ")");
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return host_done();
}

std::string size_text(size_t bytes) {
    return bytes == 1 ? std::string("1 byte") : std::to_string(bytes) + " bytes";
}

}  // namespace

HostResult load_value_colours(const std::string& lut_path, const std::string& palette_path, ValueColours& colours) {
    using formats::FileOutcome;
    formats::Lut lut = formats::initial_lut();
    std::vector<uint8_t> bytes;
    if (!lut_path.empty()) {
        if (HostResult read = read_whole(lut_path, bytes); !read.done()) return read;
        if (bytes.size() != lut.size())
            return host_failure(FileOutcome::FORMAT_REFUSED,
                                lut_path + ": " + size_text(bytes.size()) + ", but a LUT file holds 256");
        std::copy(bytes.begin(), bytes.end(), lut.begin());
    }
    if (palette_path.empty()) {
        sixteen_colour_view(lut, formats::START_UP_PALETTE, colours);
        return host_done();
    }
    if (HostResult read = read_whole(palette_path, bytes); !read.done()) return read;
    if (bytes.size() == formats::PALETTE_FILE_BYTES) {
        formats::PaletteRecord palette;
        formats::palette_from_bytes(std::span<const uint8_t, formats::PALETTE_FILE_BYTES>(bytes.data(), bytes.size()),
                                    palette);
        sixteen_colour_view(lut, palette, colours);
    } else if (bytes.size() == VGA_PALETTE_FILE_BYTES) {
        vga_256_view(VgaPaletteBytes(bytes.data(), bytes.size()), lut_path.empty() ? nullptr : &lut, colours);
    } else {
        return host_failure(FileOutcome::FORMAT_REFUSED,
                            palette_path + ": " + size_text(bytes.size()) +
                                ", but a palette file holds 20 (16 colours) or 1,024 (256 colours)");
    }
    return host_done();
}

}  // namespace hosttools
