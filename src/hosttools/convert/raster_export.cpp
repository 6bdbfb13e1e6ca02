#include "hosttools/convert/raster_export.h"

#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "hosttools/convert/colour_files.h"
#include "hosttools/files/dat_image.h"
#include "hosttools/files/file_replacement.h"
#include "hosttools/gdal/gdal_session.h"
#include "hosttools/files/georeferencing.h"
#include "hosttools/gdal/header_metadata.h"
#include "hosttools/files/image_sidecar.h"
#include "hosttools/gdal/raster_drivers.h"

namespace hosttools {

namespace {

namespace fs = std::filesystem;

// The auxiliary file GDAL writes beside a raster for what its format cannot hold.
constexpr const char* AUXILIARY_SUFFIX = ".aux.xml";

// Whether another image of the folder has a sidecar: the user works with
// georeferenced images there, and one without a place is worth a word.
bool folder_has_sidecars(const std::string& image_path) {
    std::error_code error;
    const fs::path folder = fs::path(image_path).parent_path();
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end; !error && it != end;
         it.increment(error)) {
        if (lower_extension(it->path().string()) == ".geo" && it->is_regular_file(error)) return true;
    }
    return false;
}

// Formats that only describe other files cannot hold an image held in memory.
bool describes_other_files(const std::string& extension) {
    return extension == ".vrt";
}

// The image file the user means: NAME as given, or NAME.DAT as import named it.
bool find_image(const std::string& name, std::string& path, std::string& message) {
    std::error_code error;
    path = name;
    if (fs::is_directory(name, error)) {
        message = name + ": is a directory, not an image file";
        return false;
    }
    if (fs::exists(name, error) || fs::path(name).has_extension()) return true;
    for (const char* extension : {".DAT", ".dat"}) {
        if (fs::is_regular_file(name + extension, error)) {
            path = name + extension;
            return true;
        }
    }
    message = name + ": no such file; an image file is NAME.DAT (add the .DAT)";
    return false;
}

// OUT must be a new file or a plain file that is not the image itself.
bool usable_output(const std::string& out, const std::string& image_path, std::string& message) {
    std::error_code error;
    if (out.empty() || out.back() == '/' || fs::is_directory(out, error)) {
        message = out + ": is a directory; give a file name such as " +
                  (fs::path(out) / "scene.tif").lexically_normal().string();
        return false;
    }
    if (fs::exists(out, error) && fs::equivalent(out, image_path, error)) {
        message = out + ": is the image file itself; give another name for the export";
        return false;
    }
    return true;
}

// The companions a driver writes beside the temporary file under its stem
// (~sparn~X.hdr beside ~sparn~X.bil), renamed to the target's stem with it or
// removed when the export fails.
class StemCompanions {
public:
    StemCompanions(const std::string& temporary, const std::string& target)
        : temporary_stem_(fs::path(temporary).replace_extension().string()),
          target_stem_(fs::path(target).replace_extension().string()) {}
    StemCompanions(const StemCompanions&) = delete;
    StemCompanions& operator=(const StemCompanions&) = delete;
    ~StemCompanions() {
        if (!committed_) {
            for (const std::string& file : files_) std::remove(file.c_str());
        }
    }
    // The files of the written dataset that are neither the temporary file nor one named after all of it.
    void take(char** file_list, const std::string& temporary) {
        for (char** at = file_list; at != nullptr && *at != nullptr; ++at) {
            const std::string file = *at;
            if (file == temporary || file.starts_with(temporary) || !file.starts_with(temporary_stem_)) continue;
            files_.push_back(file);
        }
    }
    // The names the companions take.
    std::vector<std::string> targets() const {
        std::vector<std::string> names;
        for (const std::string& file : files_) names.push_back(target_stem_ + file.substr(temporary_stem_.size()));
        return names;
    }
    bool commit(std::string& message) {
        committed_ = true;
        for (const std::string& file : files_) {
            const std::string target = target_stem_ + file.substr(temporary_stem_.size());
            if (std::rename(file.c_str(), target.c_str()) != 0) {
                message = target + ": cannot replace it (" + system_reason() + ")";
                std::remove(file.c_str());
                return false;
            }
        }
        return true;
    }

private:
    std::string temporary_stem_;
    std::string target_stem_;
    std::vector<std::string> files_;
    bool committed_ = false;
};

// The files of the raster an earlier export left at out, as GDAL lists them;
// empty when there is none or GDAL does not read it.
std::vector<std::string> earlier_files(const std::string& out) {
    std::vector<std::string> files;
    std::error_code error;
    if (!fs::is_regular_file(out, error)) return files;
    GDALDatasetUniquePtr old(GDALDataset::Open(out.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!old) return files;
    char** list = old->GetFileList();
    for (char** at = list; at != nullptr && *at != nullptr; ++at) files.emplace_back(*at);
    CSLDestroy(list);
    return files;
}

// Removes the companions of the earlier raster at out that the new one did not write.
void remove_left_over(const std::vector<std::string>& earlier, const std::string& out,
                      const std::vector<std::string>& written) {
    std::error_code error;
    for (const std::string& file : earlier) {
        if (fs::equivalent(file, out, error) || file.ends_with(AUXILIARY_SUFFIX)) continue;
        const bool kept = std::any_of(written.begin(), written.end(), [&](const std::string& w) {
            return fs::path(w).lexically_normal() == fs::path(file).lexically_normal();
        });
        if (!kept) fs::remove(file, error);
    }
}

// The colour table kept beside the image as a 256-colour palette file: the
// sidecar's exact entry where the file still shows it, else the file's entry
// on 0-255 again (the user may have edited the palette).
bool colour_table_of(const std::string& image_path, const ImageSidecar& sidecar, GDALColorTable& table,
                     std::vector<std::string>& notes) {
    const std::string path = (fs::path(image_path).parent_path() / sidecar.colour_table).string();
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.size() != 1024) {
        notes.push_back(path + ": no 1,024-byte palette file there, so the export has no colour table");
        return false;
    }
    for (int i = 0; i < 256; ++i) {
        const auto at = static_cast<size_t>(i) * 4;
        const auto six = [&](size_t k) { return std::min<int>(bytes[at + k], 63); };
        const auto full = [&](size_t k) { return static_cast<short>((six(k) * 255 + 31) / 63); };
        GDALColorEntry entry{full(0), full(1), full(2), 255};
        if (static_cast<size_t>(i) < sidecar.exact_colours.size()) {
            const auto& exact = sidecar.exact_colours[static_cast<size_t>(i)];
            if (exact[0] >> 2 == six(0) && exact[1] >> 2 == six(1) && exact[2] >> 2 == six(2))
                entry = GDALColorEntry{exact[0], exact[1], exact[2], exact[3]};
        }
        table.SetColorEntry(i, &entry);
    }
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
            for (size_t i = 0; i < plane.size(); ++i) plane[i] = (*colours)[image.values[i]][static_cast<size_t>(b)];
        }
        GDALRasterBand* band = raster->GetRasterBand(b + 1);
        if (band->RasterIO(GF_Write, 0, 0, image.pixels, image.lines, plane.data(), image.pixels, image.lines, GDT_Byte,
                           0, 0, nullptr) != CE_None)
            return nullptr;
        if (colours != nullptr) band->SetColorInterpretation(static_cast<GDALColorInterp>(GCI_RedBand + b));
    }
    return raster;
}

void describe(GDALDataset& raster, const DatImage& image, const Georeferencing& georeferencing) {
    raster.SetMetadataItem(HEADER_TEXT_ITEM, readable_header_text(image.header_text).c_str());
    raster.SetMetadataItem(HEADER_BYTES_ITEM, header_bytes_hex(image.header_text).c_str());
    raster.SetMetadataItem(IMAGE_DIGEST_ITEM, image_digest(image.pixels, image.lines, image.values).c_str());
    if (georeferencing.has_geotransform) {
        auto geotransform = georeferencing.geotransform;
        raster.SetGeoTransform(geotransform.data());
    }
    if (!georeferencing.spatial_reference.empty()) {
        OGRSpatialReference srs;
        if (srs.importFromWkt(georeferencing.spatial_reference.c_str()) == OGRERR_NONE) raster.SetSpatialRef(&srs);
    }
}

// No-data, units and colour table of a grey export.
void describe_values(GDALRasterBand& band, const ImageSidecar& sidecar, GDALColorTable* table) {
    if (sidecar.no_data) band.SetNoDataValue(*sidecar.no_data);
    if (sidecar.has_units) {
        band.SetScale(sidecar.scale);
        band.SetOffset(sidecar.offset);
    }
    if (table != nullptr) {
        band.SetColorTable(table);
        band.SetColorInterpretation(GCI_PaletteIndex);
    }
}

}  // namespace

HostResult export_raster(const ExportRequest& request, std::vector<std::string>& notes) {
    using formats::FileOutcome;
    notes.clear();
    std::string reason;
    std::string image_path;
    std::string message;
    if (!find_image(request.image, image_path, message)) return host_failure(FileOutcome::INPUT_OPEN_FAILED, message);
    if (!usable_output(request.out, image_path, message)) return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, message);
    DatImage image;
    if (HostResult read = read_dat_image(image_path, image); !read.done()) return about(image_path, read);
    const bool coloured = !request.lut.empty() || !request.palette.empty();
    ValueColours colours{};
    if (coloured) {
        if (HostResult loaded = load_value_colours(request.lut, request.palette, colours); !loaded.done())
            return loaded;
    }
    ImageSidecar sidecar;
    bool has_sidecar = false;
    if (HostResult read = read_sidecar_of(image_path, sidecar, has_sidecar); !read.done()) return read;
    if (!request.like.empty()) {
        ImageSidecar other;
        bool found = false;
        if (HostResult read = read_sidecar_of(request.like, other, found); !read.done()) return read;
        if (!found) {
            return host_failure(
                FileOutcome::INPUT_OPEN_FAILED,
                request.like + ": has no sidecar (" + sidecar_path(request.like) + ") to take the place from");
        }
        sidecar.place = other.place;
    }
    if (request.no_data) sidecar.no_data = request.no_data;
    // The workbench saves no sidecar: an image it saved beside imported bands
    // would otherwise leave without its place and without a word.
    if (!has_sidecar && request.like.empty() && folder_has_sidecars(image_path)) {
        notes.push_back(image_path + ": has no sidecar (" + sidecar_path(image_path) + "), so " + request.out +
                        " has no place; --like IMAGE.DAT takes the place of an image that has one");
    }
    GDALColorTable table;
    const bool with_table =
        !coloured && !sidecar.colour_table.empty() && colour_table_of(image_path, sidecar, table, notes);

    const std::string extension = lower_extension(request.out);
    if (describes_other_files(extension)) {
        return host_failure(FileOutcome::OUTPUT_OPEN_FAILED,
                            request.out + ": a " + extension +
                                " only describes rasters in other files; export to .tif and describe that "
                                "(gdalbuildvrt)");
    }
    GDALDriver* driver = extension.size() > 1 ? driver_for_extension(extension.substr(1)) : nullptr;
    if (driver == nullptr) {
        return host_failure(FileOutcome::OUTPUT_OPEN_FAILED,
                            request.out + ": GDAL writes no raster format with the extension " +
                                (extension.empty() ? std::string("(none)") : extension) + "; try .tif or .png");
    }

    GDALDatasetUniquePtr raster = memory_raster(image, coloured ? &colours : nullptr);
    if (!raster) {
        return host_failure(FileOutcome::WRITE_FAILED,
                            request.out + ": cannot hold the image in memory (" + gdal_reason("out of memory") + ")");
    }
    describe(*raster, image, sidecar.place);
    if (!coloured) describe_values(*raster->GetRasterBand(1), sidecar, with_table ? &table : nullptr);

    CPLStringList options;
    if (coloured && takes_option(driver, "PHOTOMETRIC")) options.SetNameValue("PHOTOMETRIC", "RGB");
    if (takes_option(driver, "WRITE_METADATA_AS_TEXT")) options.SetNameValue("WRITE_METADATA_AS_TEXT", "YES");

    FileReplacement replacement;
    if (!replacement.begin(request.out, reason))
        return host_failure(FileOutcome::OUTPUT_OPEN_FAILED, request.out + ": " + reason);
    StemCompanions companions(replacement.temporary(), request.out);
    const std::vector<std::string> earlier = earlier_files(request.out);
    CPLErrorReset();
    GDALDataset* written =
        driver->CreateCopy(replacement.temporary().c_str(), raster.get(), FALSE, options.List(), nullptr, nullptr);
    bool ok = written != nullptr;
    if (written != nullptr) {
        // Closing writes what the driver still holds; an error there fails the export.
        CPLErrorReset();
        char** files = written->GetFileList();
        GDALClose(written);
        companions.take(files, replacement.temporary());
        CSLDestroy(files);
        ok = CPLGetLastErrorType() != CE_Failure && CPLGetLastErrorType() != CE_Fatal;
    }
    if (!ok) {
        return host_failure(
            FileOutcome::WRITE_FAILED,
            request.out + ": cannot write it as " + driver->GetDescription() + " (" + gdal_reason("write error") + ")");
    }
    std::vector<std::string> moved;
    if (!replacement.commit(moved, reason)) return host_failure(FileOutcome::WRITE_FAILED, request.out + ": " + reason);
    if (!companions.commit(message)) return host_failure(FileOutcome::WRITE_FAILED, message);
    // An auxiliary file (or a .prj, a .hdr) of an earlier export would lend this one its georeferencing.
    if (std::find(moved.begin(), moved.end(), AUXILIARY_SUFFIX) == moved.end()) {
        std::error_code error;
        fs::remove(request.out + AUXILIARY_SUFFIX, error);
    }
    remove_left_over(earlier, request.out, companions.targets());
    return host_done();
}

}  // namespace hosttools
