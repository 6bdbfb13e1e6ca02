/*
 * Tests whether a window of a byte band lines up with the band's blocks, and copies such a window
 * through one block buffer to the driver. The write does not repeat the test: it divides the
 * window's corner by the block size, so a window starting inside a block would land in the wrong
 * place. The same window must therefore pass the test first.
 */
#include "hosttools/scene/tile_window.h"

#include <algorithm>
#include <vector>

#include "hosttools/gdal/gdal_session.h"

namespace hosttools {

bool covers_whole_blocks(GDALRasterBand& band, int first, int count, int x, int width) {
    int block_pixels = 0;
    int block_lines = 0;
    band.GetBlockSize(&block_pixels, &block_lines);
    if (block_pixels < 1 || block_lines < 1 || band.GetRasterDataType() != GDT_Byte) return false;
    const auto edge = [](int start, int size, int block, int whole) {
        // With blocks of 256 in a band 1000 wide, start 768 and size 232 pass because they end at
        // 1000; size 200 fails.
        return start % block == 0 && (size % block == 0 || start + size == whole);
    };
    return edge(x, width, block_pixels, band.GetXSize()) && edge(first, count, block_lines, band.GetYSize());
}

bool write_whole_blocks(GDALRasterBand& band, int first, int count, int x, int width, std::span<const uint8_t> values,
                        std::string& reason) {
    int block_pixels = 0;
    int block_lines = 0;
    band.GetBlockSize(&block_pixels, &block_lines);
    const auto block_width = static_cast<size_t>(block_pixels);
    // One buffer serves all blocks, so a cut block must be cleared or it would keep pixels of the
    // one before.
    std::vector<uint8_t> block(block_width * static_cast<size_t>(block_lines));
    for (int top = first; top < first + count; top += block_lines) {
        const int lines = std::min(block_lines, first + count - top);
        for (int left = x; left < x + width; left += block_pixels) {
            const auto pixels = static_cast<size_t>(std::min(block_pixels, x + width - left));
            // A block cut by the band's edges is 0 beyond them.
            if (pixels < block_width || lines < block_lines) std::fill(block.begin(), block.end(), uint8_t{0});
            for (int line = 0; line < lines; ++line) {
                // Lines lie width apart in values but block_width apart in the block.
                const size_t from = static_cast<size_t>(top - first + line) * static_cast<size_t>(width) +
                                    static_cast<size_t>(left - x);
                std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(from), pixels,
                            block.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(line) * block_width));
            }
            CPLErrorReset();
            if (band.WriteBlock(left / block_pixels, top / block_lines, block.data()) != CE_None) {
                reason = gdal_reason("write error");
                return false;
            }
        }
    }
    return true;
}

}  // namespace hosttools
