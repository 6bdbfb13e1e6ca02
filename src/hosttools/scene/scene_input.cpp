/*
 * Picks an input's course from its name and first four bytes, tells whether an output's tiles suit
 * blocks of columns, and settles the thread count.
 */
#include "hosttools/scene/scene_input.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <thread>

#include "formats/file_layouts.h"
#include "hosttools/gdal/raster_drivers.h"

namespace hosttools {

bool is_scene(const std::string& path) {
    if (lower_extension(path) == ".dat") return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::array<char, 4> start{};
    in.read(start.data(), start.size());
    // A file of under four bytes, or a directory that opens but cannot be read, leaves gcount()
    // below 4 and so counts as a scene.
    const bool signed_image = in.gcount() == static_cast<std::streamsize>(start.size()) &&
                              std::equal(start.begin(), start.end(), formats::IMAGE_SIGNATURE.begin(),
                                         [](char c, uint8_t s) { return static_cast<uint8_t>(c) == s; });
    return !signed_image;
}

bool takes_column_blocks(GDALDataset& output) {
    int block_pixels = 0;
    int block_lines = 0;
    output.GetRasterBand(1)->GetBlockSize(&block_pixels, &block_lines);
    return block_pixels > 0 && block_pixels < output.GetRasterXSize();
}

int computing_threads(int asked) {
    if (asked > 0) return asked;
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency() may return 0 where the count is unknown; one thread still computes.
    return cores == 0 ? 1 : static_cast<int>(cores);
}

}  // namespace hosttools
