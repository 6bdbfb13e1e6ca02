/*
 * Exports a DAT image as a raster in whichever GDAL format the output extension selects. The
 * image, its colours and its sidecar are read first, then an in-memory dataset is built with
 * pixels, metadata and georeferencing, and the driver copies that dataset to a temporary name. The
 * requested output is replaced only after the copy has been closed without error, so the order of
 * copy, close and commit matters. Failures come back as false with a one-line message.
 */
#include "hosttools/raster_export.h"

#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "hosttools/colour_files.h"
#include "hosttools/dat_image.h"
#include "hosttools/file_replacement.h"
#include "hosttools/gdal_session.h"
#include "hosttools/georeferencing.h"
#include "hosttools/header_metadata.h"
#include "hosttools/raster_drivers.h"

namespace hosttools {

namespace {

namespace fs = std::filesystem;

// The auxiliary file GDAL writes beside a raster for what its format cannot hold.
constexpr const char* AUXILIARY_SUFFIX = ".aux.xml";

// The sidecar beside the image in either letter case, parsed; found is false when there is none.
bool read_sidecar(const std::string& image_path, Georeferencing& georeferencing, bool& found, std::string& message) {
    found = false;
    std::string path = sidecar_path(image_path);
    std::error_code error;
    // The image's sidecar is optional: when neither spelling exists the result is true with found
    // still false, and georeferencing is left as the caller passed it.
    if (!fs::exists(path, error)) {
        // Only the extension changes case: SCENE.GEO leads to SCENE.geo, and any other spelling
        // leads to SCENE.GEO.
        const fs::path other = fs::path(path).replace_extension(fs::path(path).extension() == ".GEO" ? ".geo" : ".GEO");
        if (!fs::exists(other, error)) return true;
        path = other.string();
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string reason;
    // A failed open sets the fail bit without end of file, so a sidecar that exists but cannot be
    // opened fails the export instead of counting as absent.
    if (!in.good() && !in.eof()) {
        message = path + ": cannot read it (" + system_reason() + ")";
        return false;
    }
    if (!parse_sidecar(text, georeferencing, reason)) {
        message = path + ": " + reason;
        return false;
    }
    found = true;
    return true;
}

// The image in memory as GDAL sees it: one grey band, or red, green and blue.
GDALDatasetUniquePtr memory_raster(const DatImage& image, const ValueColours* colours) {
    GDALDriver* memory = GetGDALDriverManager()->GetDriverByName("MEM");
    const int bands = colours == nullptr ? 1 : 3;
    GDALDatasetUniquePtr raster(memory->Create("", image.pixels, image.lines, bands, GDT_Byte, nullptr));
    if (!raster) return raster;
    std::vector<uint8_t> plane(image.values.size());
    for (int b = 0; b < bands; ++b) {
        if (colours == nullptr) {
            plane = image.values;
        } else {
            // Each pixel value indexes the colour table, and b picks the component: for b = 1 a
            // pixel of 17 becomes the green part of entry 17.
            for (size_t i = 0; i < plane.size(); ++i) plane[i] = (*colours)[image.values[i]][static_cast<size_t>(b)];
        }
        GDALRasterBand* band = raster->GetRasterBand(b + 1);
        if (band->RasterIO(GF_Write, 0, 0, image.pixels, image.lines, plane.data(), image.pixels, image.lines, GDT_Byte,
                           0, 0, nullptr) != CE_None)
            return nullptr;
        // GDAL numbers its red, green and blue interpretations consecutively, so b = 0, 1, 2 gives
        // them in that order.
        if (colours != nullptr) band->SetColorInterpretation(static_cast<GDALColorInterp>(GCI_RedBand + b));
    }
    return raster;
}

// Must run before the driver's copy, which takes metadata and georeferencing from this dataset.
void describe(GDALDataset& raster, const DatImage& image, const Georeferencing& georeferencing) {
    raster.SetMetadataItem(HEADER_TEXT_ITEM, readable_header_text(image.header_text).c_str());
    raster.SetMetadataItem(HEADER_BYTES_ITEM, header_bytes_hex(image.header_text).c_str());
    // The digest covers the image's own values, not the coloured planes, so it is the same for a
    // grey and a coloured export.
    raster.SetMetadataItem(IMAGE_DIGEST_ITEM, image_digest(image.pixels, image.lines, image.values).c_str());
    if (georeferencing.has_geotransform) {
        // A copy, because georeferencing is const and gives no pointer to mutable doubles.
        auto geotransform = georeferencing.geotransform;
        raster.SetGeoTransform(geotransform.data());
    }
    if (!georeferencing.spatial_reference.empty()) {
        OGRSpatialReference srs;
        // Text that GDAL cannot parse leaves the raster without a spatial reference, and the
        // export goes on.
        if (srs.importFromWkt(georeferencing.spatial_reference.c_str()) == OGRERR_NONE) raster.SetSpatialRef(&srs);
    }
}

}  // namespace

bool export_raster(const ExportRequest& request, std::string& message) {
    std::string reason;
    DatImage image;
    if (!read_dat_image(request.image, image, reason)) {
        message = request.image + ": " + reason;
        return false;
    }
    // Either file is enough for a three-band export; with neither, the single band keeps the pixel
    // values.
    const bool coloured = !request.lut.empty() || !request.palette.empty();
    ValueColours colours{};
    if (coloured && !load_value_colours(request.lut, request.palette, colours, message)) return false;
    Georeferencing georeferencing;
    bool has_sidecar = false;
    if (!read_sidecar(request.image, georeferencing, has_sidecar, message)) return false;

    const std::string extension = lower_extension(request.out);
    // The extension includes its dot, so ".tif" is looked up as "tif". The size test also keeps
    // substr(1) from throwing on an empty string.
    GDALDriver* driver = extension.size() > 1 ? driver_for_extension(extension.substr(1)) : nullptr;
    if (driver == nullptr) {
        message = request.out + ": GDAL writes no raster format with the extension " +
                  (extension.empty() ? std::string("(none)") : extension) + "; try .tif or .png";
        return false;
    }

    GDALDatasetUniquePtr raster = memory_raster(image, coloured ? &colours : nullptr);
    if (!raster) {
        message = request.out + ": cannot hold the image in memory (" + gdal_reason("out of memory") + ")";
        return false;
    }
    describe(*raster, image, georeferencing);

    CPLStringList options;
    // Creation options differ between drivers, so each is passed only where the driver takes it.
    if (coloured && takes_option(driver, "PHOTOMETRIC")) options.SetNameValue("PHOTOMETRIC", "RGB");
    if (takes_option(driver, "WRITE_METADATA_AS_TEXT")) options.SetNameValue("WRITE_METADATA_AS_TEXT", "YES");

    FileReplacement replacement;
    if (!replacement.begin(request.out, reason)) {
        message = request.out + ": " + reason;
        return false;
    }
    CPLErrorReset();
    // FALSE asks for a copy that is not strict: the driver may adapt what its format cannot hold
    // exactly instead of refusing.
    GDALDataset* written =
        driver->CreateCopy(replacement.temporary().c_str(), raster.get(), FALSE, options.List(), nullptr, nullptr);
    bool ok = written != nullptr;
    if (written != nullptr) {
        // Closing writes what the driver still holds; an error there fails the export.
        CPLErrorReset();
        GDALClose(written);
        // A warning still counts as success.
        ok = CPLGetLastErrorType() != CE_Failure && CPLGetLastErrorType() != CE_Fatal;
    }
    if (!ok) {
        message =
            request.out + ": cannot write it as " + driver->GetDescription() + " (" + gdal_reason("write error") + ")";
        return false;
    }
    std::vector<std::string> moved;
    if (!replacement.commit(moved, reason)) {
        message = request.out + ": " + reason;
        return false;
    }
    // An auxiliary file of an earlier export would lend this one its georeferencing.
    if (std::find(moved.begin(), moved.end(), AUXILIARY_SUFFIX) == moved.end()) {
        std::error_code error;
        // The suffix follows the whole name, as in MAP.png.aux.xml. With the error code argument
        // nothing is thrown, and a file that is not there is no error.
        fs::remove(request.out + AUXILIARY_SUFFIX, error);
    }
    return true;
}

}  // namespace hosttools
