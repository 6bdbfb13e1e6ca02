#include "hosttools/scene/scene_output.h"

#include <ogr_spatialref.h>

#include <algorithm>
#include <filesystem>

#include "hosttools/gdal/gdal_session.h"
#include "hosttools/gdal/raster_drivers.h"
#include "hosttools/scene/scene_mask.h"

namespace hosttools {

namespace {

// The auxiliary file GDAL writes beside a raster for what its format cannot hold.
constexpr const char* AUXILIARY_SUFFIX = ".aux.xml";

// GDAL's messages on a thread of the engines' own stay off the terminal too.
class QuietGdal {
public:
    QuietGdal() { CPLPushErrorHandler(CPLQuietErrorHandler); }
    ~QuietGdal() { CPLPopErrorHandler(); }
    QuietGdal(const QuietGdal&) = delete;
    QuietGdal& operator=(const QuietGdal&) = delete;
};

bool failed_since_reset() {
    return CPLGetLastErrorType() == CE_Failure || CPLGetLastErrorType() == CE_Fatal;
}

}  // namespace

void hold_gdal_cache() {
    if (CPLGetConfigOption("GDAL_CACHEMAX", nullptr) == nullptr) GDALSetCacheMax64(GDAL_SCENE_CACHE_BYTES);
}

HostResult scene_output_name(const std::string& path) {
    if (lower_extension(path) != ".dat") return host_done();
    return host_failure(
        formats::FileOutcome::OUTPUT_OPEN_FAILED,
        path + ": a scene's result is a raster such as OUT.tif; sparn-convert import makes an image file of it");
}

HostResult SceneOutput::create(const std::string& path, int pixels, int lines, const Georeferencing& georeferencing,
                               std::optional<double> no_data, bool mask) {
    using formats::FileOutcome;
    path_ = path;
    pixels_ = pixels;
    const std::string extension = lower_extension(path);
    driver_ = extension.size() > 1 ? driver_for_extension(extension.substr(1)) : nullptr;
    if (driver_ == nullptr) {
        return host_failure(FileOutcome::OUTPUT_OPEN_FAILED,
                            path + ": GDAL writes no raster format with the extension " +
                                (extension.empty() ? std::string("(none)") : extension) + "; try .tif");
    }
    std::string reason;
    if (!replacement_.begin(path, reason)) return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, path + ": " + reason);
    GDALDriver* writer = driver_;
    std::string written = replacement_.temporary();
    by_copy_ = driver_->GetMetadataItem(GDAL_DCAP_CREATE) == nullptr;
    if (by_copy_) {
        writer = GetGDALDriverManager()->GetDriverByName("GTiff");
        // Never committed: it goes when the copy is made.
        if (!intermediate_.begin(path + ".tif", reason))
            return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, path + ": " + reason);
        written = intermediate_.temporary();
    }
    CPLErrorReset();
    dataset_.reset(writer->Create(written.c_str(), pixels, lines, 1, GDT_Byte, nullptr));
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
        if (srs.importFromWkt(georeferencing.spatial_reference.c_str()) == OGRERR_NONE) dataset_->SetSpatialRef(&srs);
    }
    if (no_data) dataset_->GetRasterBand(1)->SetNoDataValue(*no_data);
    if (mask && !create_mask_band(*dataset_, reason))
        return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, path + ": " + reason);
    return host_done();
}

bool SceneOutput::write_lines(int first, int count, std::span<const uint8_t> values, std::span<const uint8_t> validity,
                              std::string& reason) {
    const QuietGdal quiet;
    CPLErrorReset();
    if (dataset_->GetRasterBand(1)->RasterIO(GF_Write, 0, first, pixels_, count, const_cast<uint8_t*>(values.data()),
                                             pixels_, count, GDT_Byte, 0, 0, nullptr) != CE_None) {
        reason = path_ + ": cannot write it (" + gdal_reason("write error") + ")";
        return false;
    }
    if (validity.empty() || write_mask_lines(*dataset_, first, count, pixels_, validity, reason)) return true;
    reason = path_ + ": " + reason;
    return false;
}

HostResult SceneOutput::finish() {
    using formats::FileOutcome;
    // Closing writes what the driver still holds; an error there fails the run.
    CPLErrorReset();
    dataset_.reset();
    if (failed_since_reset())
        return host_failure(FileOutcome::WRITE_FAILED,
                            path_ + ": cannot write it (" + gdal_reason("write error") + ")");
    if (by_copy_) {
        GDALDatasetUniquePtr plain(GDALDataset::Open(intermediate_.temporary().c_str(), GDAL_OF_RASTER));
        CPLErrorReset();
        GDALDataset* copy =
            plain ? driver_->CreateCopy(replacement_.temporary().c_str(), plain.get(), FALSE, nullptr, nullptr, nullptr)
                  : nullptr;
        bool ok = copy != nullptr;
        if (copy != nullptr) {
            CPLErrorReset();
            GDALClose(copy);
            ok = !failed_since_reset();
        }
        if (!ok) {
            return host_failure(FileOutcome::WRITE_FAILED, path_ + ": cannot write it as " + driver_->GetDescription() +
                                                               " (" + gdal_reason("write error") + ")");
        }
    }
    std::vector<std::string> moved;
    std::string reason;
    if (!replacement_.commit(moved, reason)) return host_failure(FileOutcome::WRITE_FAILED, path_ + ": " + reason);
    // An auxiliary file of an earlier output would lend this one what it lacks.
    if (std::find(moved.begin(), moved.end(), AUXILIARY_SUFFIX) == moved.end()) {
        std::error_code error;
        std::filesystem::remove(path_ + AUXILIARY_SUFFIX, error);
    }
    return host_done();
}

}  // namespace hosttools
