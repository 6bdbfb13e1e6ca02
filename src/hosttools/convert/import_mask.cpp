/*
 * Reads a band's mask through GDAL on the same grid as the imported pixels. At full size the
 * window comes in one read; for a sample, one full line is read per output line and the centre
 * pixels are picked from it.
 */
#include "hosttools/convert/import_mask.h"

#include <algorithm>

#include "hosttools/gdal/gdal_session.h"

namespace hosttools {

namespace {

// The offset within the window of the pixel that stands for block i, as the
// band's own pixels are taken.
long long block_centre(long long i, long long sample, long long size) {
    // The limit matters for a last block that is cut short: with a sample of 4 over 10 pixels the
    // offsets are 2, 6 and 9, where the third would otherwise be 10, outside the window.
    return std::min(i * sample + sample / 2, size - 1);
}

}  // namespace

bool band_has_own_mask(const RasterSource& source) {
    // A mask that GDAL derives only from a no-data value, or one that is all valid, has neither
    // flag and does not count.
    return (source.band->GetMaskFlags() & (GMF_PER_DATASET | GMF_ALPHA)) != 0;
}

bool read_import_mask(const RasterSource& source, const ImportShape& shape, std::vector<uint8_t>& mask,
                      std::string& reason) {
    GDALRasterBand* band = source.band->GetMaskBand();
    const auto pixels = static_cast<int>(shape.pixels);
    const auto lines = static_cast<int>(shape.lines);
    const auto width = static_cast<int>(shape.width);
    mask.assign(static_cast<size_t>(pixels) * static_cast<size_t>(lines), 0);
    // Clears older errors, so that the reason given below belongs to these reads.
    CPLErrorReset();
    bool ok = true;
    if (shape.sample == 1) {
        ok = band->RasterIO(GF_Read, static_cast<int>(shape.x), static_cast<int>(shape.y), width,
                            static_cast<int>(shape.height), mask.data(), pixels, lines, GDT_Byte, 0, 0,
                            nullptr) == CE_None;
    } else {
        std::vector<uint8_t> line(static_cast<size_t>(width));
        for (int j = 0; j < lines && ok; ++j) {
            const auto y = static_cast<int>(shape.y + block_centre(j, shape.sample, shape.height));
            ok = band->RasterIO(GF_Read, static_cast<int>(shape.x), y, width, 1, line.data(), width, 1, GDT_Byte, 0, 0,
                                nullptr) == CE_None;
            uint8_t* out = mask.data() + static_cast<size_t>(j) * static_cast<size_t>(pixels);
            for (int i = 0; i < pixels; ++i) out[i] = line[static_cast<size_t>(block_centre(i, shape.sample, width))];
        }
    }
    if (!ok)
        reason = "cannot read the mask of band " + std::to_string(source.band_number) + " (" +
                 gdal_reason("read error") + ")";
    return ok;
}

}  // namespace hosttools
