// One band of a raster that GDAL reads, and the part of it an import takes.
#pragma once

#include <gdal_priv.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/geo_sidecar.h"
#include "hosttools/commandline/convert_requests.h"
#include "hosttools/files/georeferencing.h"
#include "hosttools/files/host_result.h"

namespace hosttools {

struct RasterSource {
    GDALDatasetUniquePtr dataset;
    GDALRasterBand* band = nullptr;
    int band_number = 1;
    int band_count = 0;
    int raster_pixels = 0;
    int raster_lines = 0;
    std::string type_name;
    bool unsigned_8_bit = false;  // Byte, and not marked as signed
    bool signed_8_bit = false;    // Byte marked as signed, or Int8
    bool small_integers = false;  // 8- or 16-bit integers, which a table of counts can rank
    bool may_be_sparse = false;   // a GeoTIFF, which may leave blocks it never wrote out of the file
    bool has_no_data = false;
    double no_data = 0;
    double scale = 1;  // the band's own units: value = offset + scale x raw
    double offset = 0;
    const GDALColorTable* colour_table = nullptr;  // owned by the band
    bool integer_type = false;                     // any integer type, signed or not
    // The band's category names or the names of its raster attribute table: a
    // class map. Every value named once, in increasing order.
    std::vector<formats::ClassName> class_names;
    bool has_class_table = false;  // a raster attribute table or category names, even without a name
    // A colour table, a table of classes or category names: the values are codes.
    bool is_class_map() const { return colour_table != nullptr || has_class_table; }
};

// The part of the raster taken and the size of the image it gives.
struct ImportShape {
    long long x = 0;
    long long y = 0;
    long long width = 0;
    long long height = 0;
    long long sample = 1;
    long long pixels = 0;  // ceil(width / sample)
    long long lines = 0;   // ceil(height / sample)
};

// Opens the source and picks the band; a failure's reason does not name the file.
HostResult open_raster_source(const std::string& path, int band_number, RasterSource& source);

// The window and sample within the raster; false with the reason when the
// window lies outside it. With fit the sample is the smallest that brings the
// window within the workbench's 512 x 256 pixels.
bool choose_import_shape(const RasterSource& source, const RasterWindow& window, long long sample, bool fit,
                         ImportShape& shape, std::string& reason);

// Reads the centre pixel of every sample x sample block of the window, top line first.
bool read_band_bytes(const RasterSource& source, const ImportShape& shape, std::vector<uint8_t>& values,
                     std::string& reason);
bool read_band_integers(const RasterSource& source, const ImportShape& shape, std::vector<int32_t>& values,
                        std::string& reason);
bool read_band_values(const RasterSource& source, const ImportShape& shape, std::vector<double>& values,
                      std::string& reason);

// Columns x ... x + width - 1 of lines first ... first + lines - 1 of the
// band as type, into out; false on GDAL's error. The blocks a sparse GeoTIFF
// never wrote are given the value GDAL gives them (the no-data value, else 0)
// without asking GDAL, which would make each one whole in its cache to give a
// few of its pixels: an unwritten strip of a line of 10^7 reals is 80 MB.
bool read_source_window(const RasterSource& source, int x, int first, int width, int lines, GDALDataType type,
                        void* out);

// The dataset's geotransform and spatial reference, as far as it has them.
Georeferencing source_georeferencing(const RasterSource& source);

}  // namespace hosttools
