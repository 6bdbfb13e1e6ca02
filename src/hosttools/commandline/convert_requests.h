// What sparn-convert is asked to do, as its command line says it.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace hosttools {

enum class Scaling {
    DEFAULT,     // 8-bit bands as they are, other types between their 2 % and 98 % points
    VALUES,      // between two given values
    PERCENTILES  // between two given percentile points
};

// The part of the raster to take: offsets from its top-left pixel (0-based, as
// gdal_translate -srcwin counts) and a size in pixels.
struct RasterWindow {
    bool given = false;
    long long x = 0;
    long long y = 0;
    long long width = 0;
    long long height = 0;
};

struct ImportRequest {
    std::string source;
    std::string name;  // NAME.DAT and NAME.GEO are written
    int band = 1;
    Scaling scaling = Scaling::DEFAULT;
    double low = 2;  // values for VALUES, percentages for DEFAULT and PERCENTILES
    double high = 98;
    RasterWindow window;
    long long sample = 1;  // the centre pixel of every sample x sample block
    bool fit = false;      // the smallest sample that fits the workbench's 512 x 256
};

struct ExportRequest {
    std::string image;    // NAME.DAT
    std::string out;      // its extension chooses the format
    std::string lut;      // empty when not given
    std::string palette;  // empty when not given
    std::string like;     // an image whose sidecar gives the place, for images the workbench made; empty when not given
    std::optional<int> no_data;  // the NoData value to write instead of the sidecar's
    // Where the image lies in the one it is like, for a part or a sample of it:
    // the pixel and line (from 0) of its first pixel, and its pixel and line samples.
    std::optional<std::array<long long, 2>> like_offset;
    std::optional<std::array<long long, 2>> like_sample;
};

}  // namespace hosttools
