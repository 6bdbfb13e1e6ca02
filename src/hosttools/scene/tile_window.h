// A window of an output band that covers whole blocks (the last ones cut by
// the band's edges), handed to the driver block by block, never through
// GDAL's cache: besides the blocks, the cache keeps an index of 32 KiB for
// every 64 blocks across a band, 40 MB for the values and the mask of a scene
// 10^7 pixels wide, and it would copy every pixel once more.
#pragma once

#include <gdal_priv.h>

#include <cstdint>
#include <span>
#include <string>

namespace hosttools {

// Whether columns x ... x + width - 1 of lines first ... first + count - 1
// start on a block's corner and end on one or on the band's edges.
bool covers_whole_blocks(GDALRasterBand& band, int first, int count, int x, int width);

// Writes that window from values (count lines of width) a block at a time,
// the parts of edge blocks outside the band 0; false with GDAL's reason.
bool write_whole_blocks(GDALRasterBand& band, int first, int count, int x, int width, std::span<const uint8_t> values,
                        std::string& reason);

}  // namespace hosttools
