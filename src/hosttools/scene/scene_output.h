// The raster a scene engine writes: one 8-bit band in the format of the
// output's extension, with the input's georeferencing and no-data, written in
// a private folder beside its target and put in place only when complete. A
// GeoTIFF is tiled (256 x 256) and compressed with ZSTD and a predictor.
#pragma once

#include <cpl_string.h>
#include <gdal_priv.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "hosttools/files/file_replacement.h"
#include "hosttools/files/georeferencing.h"
#include "hosttools/files/host_result.h"
#include "hosttools/gdal/raster_output.h"
#include "hosttools/scene/whole_blocks.h"

namespace hosttools {

// GDAL's cache of blocks takes a share of the machine's memory unless told
// otherwise; the engines keep it to GDAL_SCENE_CACHE_BYTES (a GDAL_CACHEMAX
// the user set stays).
inline constexpr long long GDAL_SCENE_CACHE_BYTES = 48LL << 20;
void hold_gdal_cache();

// An output name ending in .dat is refused (OUTPUT_OPEN_FAILED): a scene is
// written as a raster, and becomes an image file of the workbench by import.
// So is a name whose format the tools do not write, before any work.
HostResult scene_output_name(const std::string& path);
// The result of workbench image files is an image file: a raster name is
// refused (OUTPUT_OPEN_FAILED) with the way to make a raster of it.
HostResult image_output_name(const std::string& path);

class SceneOutput {
public:
    // Creation options of the output's format (NAME=VALUE) over the engines'
    // own; given before create, which refuses one the format does not take.
    void take_creation_options(std::vector<std::string> options) { creation_options_ = std::move(options); }
    // A failure's message names the output.
    // With mask the output gets a mask band for its no-data (scene_mask.h).
    HostResult create(const std::string& path, int pixels, int lines, const Georeferencing& georeferencing,
                      std::optional<double> no_data, bool mask = false);
    // Lines first ... first + count - 1 from values, and of the mask from
    // validity when it is not empty. One thread at a time.
    bool write_lines(int first, int count, std::span<const uint8_t> values, std::span<const uint8_t> validity,
                     std::string& reason);
    bool write_lines(int first, int count, std::span<const uint8_t> values, std::string& reason) {
        return write_lines(first, count, values, {}, reason);
    }
    // The same for columns x ... x + width - 1 of those lines (count lines of width in values and validity).
    bool write_lines(int first, int count, int x, int width, std::span<const uint8_t> values,
                     std::span<const uint8_t> validity, std::string& reason);
    // The dataset being written, for what the engines say of its values.
    GDALDataset& dataset() { return *dataset_; }
    // Completes the file and puts it in place.
    HostResult finish();

private:
    std::string path_;
    GDALDriver* driver_ = nullptr;
    // Formats GDAL only copies into (PNG, JPEG) are written as a plain GeoTIFF first.
    bool by_copy_ = false;
    RasterOutput output_;
    // The plain GeoTIFF a copied format is made from: never put in place.
    FileReplacement intermediate_;
    GDALDatasetUniquePtr dataset_;
    // A tiled GeoTIFF's lines go to the driver a row of whole blocks at a time.
    std::optional<WholeBlocks> whole_blocks_;
    std::vector<std::string> creation_options_;
    CPLStringList copy_options_;  // of the copy into a format GDAL only copies into
    int pixels_ = 0;
};

}  // namespace hosttools
