// Lines of a GeoTIFF output gathered into rows of its blocks and each block
// handed to the driver whole, never through GDAL's cache: no copy of the
// lines into cached blocks, and nothing left to write when the file closes,
// so that the last flush does not come after all the other work.
#pragma once

#include <gdal_priv.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hosttools {

class WholeBlocks {
public:
    // Whether the band takes its blocks this way: a GeoTIFF's, of blocks whose
    // row of lines fits in memory. The band must not have been written yet.
    static bool suits(GDALRasterBand& band);
    explicit WholeBlocks(GDALRasterBand& band);

    // Lines first ... first + count - 1 of values (count x the band's width),
    // given in order from line 0. Writes every row of blocks they complete;
    // false with GDAL's reason.
    bool write_lines(int first, int count, std::span<const uint8_t> values, std::string& reason);

private:
    bool write_row(int lines, std::string& reason);

    GDALRasterBand& band_;
    int pixels_ = 0;
    int lines_ = 0;
    int block_pixels_ = 0;
    int block_lines_ = 0;
    int row_ = 0;     // the row of blocks being gathered
    int filled_ = 0;  // its lines gathered so far
    std::vector<uint8_t> row_lines_;
    std::vector<uint8_t> block_;
};

}  // namespace hosttools
