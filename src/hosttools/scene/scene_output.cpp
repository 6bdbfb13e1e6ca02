/*
 * Checks output names and writes a one-band byte raster: create() picks the driver and opens a
 * dataset, write_lines() fills it, finish() closes and commits it. Where the driver can create,
 * blocks go straight to the path output_ gives; otherwise they go to an intermediate GeoTIFF, from
 * which finish() makes the real output with the options create() kept. Each write sends the values
 * first and then the mask of the same window. create() must succeed before the first write, and
 * finish() drops the dataset, so no write may follow it.
 */
#include "hosttools/scene/scene_output.h"

#include <cpl_string.h>
#include <ogr_spatialref.h>

#include <algorithm>

#include "hosttools/gdal/gdal_session.h"
#include "hosttools/gdal/raster_drivers.h"
#include "hosttools/scene/scene_mask.h"
#include "hosttools/scene/scene_pipeline.h"
#include "hosttools/scene/tile_window.h"

namespace hosttools {

namespace {

// GDAL's messages on a thread of the engines' own stay off the terminal too.
class QuietGdal {
public:
    // GDAL keeps its stack of error handlers per thread, so the object must live and die on the
    // thread whose messages it holds back; as a local variable it also pops on an early return.
    QuietGdal() { CPLPushErrorHandler(quiet_unless_fatal); }
    ~QuietGdal() { CPLPopErrorHandler(); }
    QuietGdal(const QuietGdal&) = delete;
    QuietGdal& operator=(const QuietGdal&) = delete;
};

// Means something only after a CPLErrorReset() on the same thread. Warnings do not count as
// failure.
bool failed_since_reset() {
    return CPLGetLastErrorType() == CE_Failure || CPLGetLastErrorType() == CE_Fatal;
}

}  // namespace

void hold_gdal_cache() {
    // A GDAL_CACHEMAX already set, in the environment or as a config option, wins over the scenes'
    // own size.
    if (CPLGetConfigOption("GDAL_CACHEMAX", nullptr) == nullptr) GDALSetCacheMax64(GDAL_SCENE_CACHE_BYTES);
}

HostResult scene_output_name(const std::string& path) {
    if (lower_extension(path) == ".dat") {
        return host_failure(
            formats::FileOutcome::OUTPUT_OPEN_FAILED,
            path + ": a scene's result is a raster such as OUT.tif; sparn-convert import makes an image file of it");
    }
    // Only the outcome matters here: the driver found is dropped, and create() looks it up again.
    GDALDriver* driver = nullptr;
    return output_driver(path, "try .tif", driver);
}

HostResult image_output_name(const std::string& path) {
    if (lower_extension(path) == ".dat") return host_done();
    return host_failure(formats::FileOutcome::OUTPUT_OPEN_FAILED,
                        path +
                            ": the result of image files is an image file such as OUT.DAT; "
                            "sparn-convert export OUT.DAT " +
                            path + " makes a raster of it");
}

HostResult SceneOutput::create(const std::string& path, int pixels, int lines, const Georeferencing& georeferencing,
                               std::optional<double> no_data, bool mask) {
    using formats::FileOutcome;
    path_ = path;
    pixels_ = pixels;
    if (HostResult known = output_driver(path, "try .tif", driver_); !known.done()) return known;
    if (HostResult placed = place_for_format(path, georeferencing.has_geotransform); !placed.done()) return placed;
    if (HostResult begun = output_.begin(path); !begun.done()) return begun;
    GDALDriver* writer = driver_;
    std::string written = output_.path();
    // A driver without GDAL_DCAP_CREATE, such as GDAL's JPEG, can only copy a finished dataset and
    // cannot take blocks as they are computed.
    by_copy_ = driver_->GetMetadataItem(GDAL_DCAP_CREATE) == nullptr;
    std::string reason;
    if (by_copy_) {
        writer = GetGDALDriverManager()->GetDriverByName("GTiff");
        if (!intermediate_.begin(path + ".tif", reason))
            return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, path + ": " + reason);
        // From here on the blocks go to the intermediate file; output_.path() stays untouched
        // until finish() makes the copy.
        written = intermediate_.temporary();
    }
    // Tiled however wide its lines: the engines cut wide lines into blocks of
    // columns, 256 lines high and a multiple of 256 wide, each a row of whole
    // tiles. Strips the user asks for (--co TILED=NO) take whole lines, and
    // wide ones a line each, so that GDAL's cache holds no strip of many.
    const bool strips_asked = std::any_of(creation_options_.begin(), creation_options_.end(), [](const std::string& o) {
        // The name is compared without regard to case, and the text after its six characters is
        // read as a boolean: "tiled=off" counts as asking for strips, "TILED=YES" does not.
        return EQUALN(o.c_str(), "TILED=", 6) && !CPLTestBool(o.c_str() + 6);
    });
    // False only for a scene wider than WHOLE_LINE_PIXELS whose user asked for strips.
    const bool tiled = pixels <= WHOLE_LINE_PIXELS || !strips_asked;
    CPLStringList options;
    if (by_copy_) {
        // The plain GeoTIFF the copy is made from; the user's options are the copy's.
        for (const std::string& option : geotiff_options(false, tiled)) options.AddString(option.c_str());
        // The copy's options are checked now, though used only in finish(), so that a refused one
        // ends the run before any block is computed.
        if (HostResult taken = output_options(path, driver_, tiled, creation_options_, copy_options_); !taken.done())
            return taken;
    } else if (HostResult taken = output_options(path, driver_, tiled, creation_options_, options); !taken.done()) {
        return taken;
    }
    CPLErrorReset();
    dataset_.reset(writer->Create(written.c_str(), pixels, lines, 1, GDT_Byte, options.List()));
    if (!dataset_) {
        return host_failure(
            FileOutcome::OUTPUT_OPEN_FAILED,
            path + ": cannot write it as " + driver_->GetDescription() + " (" + gdal_reason("write error") + ")");
    }
    if (georeferencing.has_geotransform) {
        auto geotransform = georeferencing.geotransform;
        dataset_->SetGeoTransform(geotransform.data());
    }
    if (!georeferencing.spatial_reference.empty()) {
        OGRSpatialReference srs;
        // A reference that cannot be parsed does not fail the run; the output then simply carries
        // none.
        if (srs.importFromWkt(georeferencing.spatial_reference.c_str()) == OGRERR_NONE) dataset_->SetSpatialRef(&srs);
    }
    if (no_data) dataset_->GetRasterBand(1)->SetNoDataValue(*no_data);
    if (mask && !create_mask_band(*dataset_, reason))
        return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, path + ": " + reason);
    // Lines the engines never cut into columns go a row of whole blocks at a time.
    if (pixels <= WHOLE_LINE_PIXELS && WholeBlocks::suits(*dataset_->GetRasterBand(1)))
        whole_blocks_.emplace(*dataset_->GetRasterBand(1));
    return host_done();
}

bool SceneOutput::write_lines(int first, int count, std::span<const uint8_t> values, std::span<const uint8_t> validity,
                              std::string& reason) {
    const QuietGdal quiet;
    CPLErrorReset();
    if (whole_blocks_) {
        if (!whole_blocks_->write_lines(first, count, values, reason)) {
            reason = path_ + ": cannot write it (" + reason + ")";
            return false;
        }
    } else if (dataset_->GetRasterBand(1)->RasterIO(GF_Write, 0, first, pixels_, count,
                                                    const_cast<uint8_t*>(values.data()), pixels_, count, GDT_Byte, 0, 0,
                                                    nullptr) != CE_None) {
        reason = path_ + ": cannot write it (" + gdal_reason("write error") + ")";
        return false;
    }
    // Empty validity means the output has no mask to fill. The mask goes out only once the values
    // are written.
    if (validity.empty() || write_mask_lines(*dataset_, first, count, pixels_, validity, reason)) return true;
    reason = path_ + ": " + reason;
    return false;
}

bool SceneOutput::write_lines(int first, int count, int x, int width, std::span<const uint8_t> values,
                              std::span<const uint8_t> validity, std::string& reason) {
    // A window over the full width takes the overload above, which uses whole_blocks_ where it is
    // set. In a scene 10000 pixels wide, x = 0 with width 10000 goes there, while x = 0 with width
    // 2560 stays here.
    if (x == 0 && width == pixels_) return write_lines(first, count, values, validity, reason);
    // The engines' windows of columns cover whole tiles, which go to the driver
    // as they are; another window goes through GDAL's cache.
    const QuietGdal quiet;
    CPLErrorReset();
    GDALRasterBand& band = *dataset_->GetRasterBand(1);
    bool written = false;
    if (covers_whole_blocks(band, first, count, x, width)) {
        written = write_whole_blocks(band, first, count, x, width, values, reason);
    } else {
        // RasterIO has one non-const buffer parameter for both directions; with GF_Write it only
        // reads from it, so the cast changes no values.
        written = band.RasterIO(GF_Write, x, first, width, count, const_cast<uint8_t*>(values.data()), width, count,
                                GDT_Byte, 0, 0, nullptr) == CE_None;
        if (!written) reason = gdal_reason("write error");
    }
    if (!written) {
        reason = path_ + ": cannot write it (" + reason + ")";
        return false;
    }
    if (validity.empty() || write_mask_lines(*dataset_, first, count, x, width, validity, reason)) return true;
    reason = path_ + ": " + reason;
    return false;
}

HostResult SceneOutput::finish() {
    using formats::FileOutcome;
    // Closing writes what the driver still holds; an error there fails the run.
    CPLErrorReset();
    // whole_blocks_ was set up on the dataset's band, so it has to go before the dataset is
    // closed.
    whole_blocks_.reset();
    dataset_.reset();
    // Closing through the smart pointer returns no status, so GDAL's error state is the only sign
    // that the last blocks did not reach the disk.
    if (failed_since_reset())
        return host_failure(FileOutcome::WRITE_FAILED,
                            path_ + ": cannot write it (" + gdal_reason("write error") + ")");
    if (by_copy_) {
        // The intermediate file is complete only because its dataset was closed above; it is
        // opened again here as the copy's source.
        GDALDatasetUniquePtr plain(GDALDataset::Open(intermediate_.temporary().c_str(), GDAL_OF_RASTER));
        CPLErrorReset();
        // FALSE asks for a copy that is not strict: the driver may adapt what its format cannot
        // hold exactly instead of refusing it.
        GDALDataset* copy = plain ? driver_->CreateCopy(output_.path().c_str(), plain.get(), FALSE,
                                                        copy_options_.List(), nullptr, nullptr)
                                  : nullptr;
        bool ok = copy != nullptr;
        if (copy != nullptr) {
            // A copy that was made can still fail while closing, when its remaining data is
            // written, so the error state is cleared first and read after GDALClose().
            CPLErrorReset();
            GDALClose(copy);
            ok = !failed_since_reset();
        }
        if (!ok) {
            return host_failure(FileOutcome::WRITE_FAILED, path_ + ": cannot write it as " + driver_->GetDescription() +
                                                               " (" + gdal_reason("write error") + ")");
        }
    }
    // Reached only when the steps above have succeeded; each failure returns earlier and leaves
    // the output uncommitted.
    return output_.commit();
}

}  // namespace hosttools
