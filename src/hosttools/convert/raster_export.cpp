#include "hosttools/convert/raster_export.h"

#include <cpl_string.h>
#include <gdal_priv.h>
#include <gdal_rat.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "hosttools/convert/colour_files.h"
#include "hosttools/convert/export_mask.h"
#include "hosttools/files/dat_image.h"
#include "hosttools/files/file_replacement.h"
#include "hosttools/files/georeferencing.h"
#include "hosttools/files/image_sidecar.h"
#include "hosttools/gdal/gdal_session.h"
#include "hosttools/gdal/header_metadata.h"
#include "hosttools/gdal/raster_drivers.h"
#include "hosttools/gdal/raster_output.h"

namespace hosttools {

namespace {

namespace fs = std::filesystem;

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

// The colour table kept beside the image as a 256-colour palette file: the
// sidecar's exact entry where the file still shows it, else the file's entry
// on 0-255 again (the user may have edited the palette).
bool colour_table_of(const std::string& image_path, const ImageSidecar& sidecar, GDALColorTable& table,
                     std::vector<std::string>& notes) {
    const std::string path = (fs::path(image_path).parent_path() / sidecar.colour_table).string();
    std::vector<uint8_t> bytes;
    if (!read_colour_file(path, VGA_PALETTE_FILE_BYTES, bytes).done() || bytes.size() != VGA_PALETTE_FILE_BYTES) {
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
    // The bytes in hex only where the readable text does not give them back.
    if (!header_text_reads_back(image.header_text))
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

// The class names of a class map, as category names (by value) and as a
// raster attribute table of value and name, the two ways GIS read them.
void describe_classes(GDALRasterBand& band, const std::vector<formats::ClassName>& classes) {
    if (classes.empty()) return;
    CPLStringList names;
    for (const formats::ClassName& entry : classes) {
        while (names.size() < entry.value) names.AddString("");
        names.AddString(entry.name.c_str());
    }
    band.SetCategoryNames(names.List());
    GDALDefaultRasterAttributeTable table;
    table.CreateColumn("Value", GFT_Integer, GFU_MinMax);
    table.CreateColumn("Class_Name", GFT_String, GFU_Name);
    table.SetTableType(GRTT_THEMATIC);
    for (size_t row = 0; row < classes.size(); ++row) {
        table.SetValue(static_cast<int>(row), 0, classes[row].value);
        table.SetValue(static_cast<int>(row), 1, classes[row].name.c_str());
    }
    band.SetDefaultRAT(&table);
}

// No-data, units, colour table and classes of a grey export.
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
    describe_classes(band, sidecar.class_names);
}

// The lines and pixels of an image file's header; false with the reason when
// it cannot be read or has none.
bool image_file_size(const std::string& path, int& pixels, int& lines, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot open it (" + system_reason() + ")";
        return false;
    }
    formats::FileHeaderBytes header{};
    in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    const auto got = static_cast<size_t>(in.gcount());
    formats::ImageFileShape shape;
    formats::HeaderText text{};
    if (got != header.size() || !formats::parse_file_header(header, shape, text)) {
        reason = not_an_image_file(std::span(header.data(), got));
        return false;
    }
    pixels = formats::usable_pixels(shape);
    lines = shape.line_count;
    return true;
}

// The place --like gives: the other image's, for an image of its size; for a
// part or a sample of it, where --like-offset and --like-sample say it lies,
// each pixel centred on the pixel of the other image it was taken from.
HostResult place_like(const ExportRequest& request, const DatImage& image, const Georeferencing& like_place,
                      Georeferencing& place) {
    using formats::FileOutcome;
    if (request.like_offset || request.like_sample) {
        const auto offset = request.like_offset.value_or(std::array<long long, 2>{0, 0});
        const auto sample = request.like_sample.value_or(std::array<long long, 2>{1, 1});
        place =
            formats::place_of_taken_pixels(like_place, static_cast<double>(offset[0]), static_cast<double>(offset[1]),
                                           static_cast<double>(sample[0]), static_cast<double>(sample[1]));
        return host_done();
    }
    int pixels = 0;
    int lines = 0;
    std::string like_path;
    std::string reason;
    if (!find_image(request.like, like_path, reason)) return host_failure(FileOutcome::INPUT_OPEN_FAILED, reason);
    if (!image_file_size(like_path, pixels, lines, reason))
        return host_failure(FileOutcome::FORMAT_REFUSED, like_path + ": " + reason);
    if (pixels != image.pixels || lines != image.lines) {
        return host_failure(FileOutcome::FORMAT_REFUSED,
                            request.image + ": is " + std::to_string(image.pixels) + " x " +
                                std::to_string(image.lines) + " pixels and " + request.like + " " +
                                std::to_string(pixels) + " x " + std::to_string(lines) +
                                ", so its place is not the one of " + request.like +
                                "; --like-offset X Y and --like-sample P L say where a part or sample of it lies");
    }
    place = like_place;
    return host_done();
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
        if (HostResult placed = place_like(request, image, other.place, sidecar.place); !placed.done()) return placed;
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
    GDALDriver* driver = nullptr;
    if (HostResult known = output_driver(request.out, "try .tif or .png", driver); !known.done()) return known;
    if (HostResult placed = place_for_format(request.out, sidecar.place.has_geotransform); !placed.done())
        return placed;

    GDALDatasetUniquePtr raster = memory_raster(image, coloured ? &colours : nullptr);
    if (!raster) {
        return host_failure(FileOutcome::WRITE_FAILED,
                            request.out + ": cannot hold the image in memory (" + gdal_reason("out of memory") + ")");
    }
    describe(*raster, image, sidecar.place);
    if (!coloured) describe_values(*raster->GetRasterBand(1), sidecar, with_table ? &table : nullptr);
    if (HostResult masked = add_sidecar_mask(*raster, image_path, image, sidecar); !masked.done()) return masked;

    CPLStringList options;
    if (coloured && takes_option(driver, "PHOTOMETRIC")) options.SetNameValue("PHOTOMETRIC", "RGB");
    if (takes_option(driver, "WRITE_METADATA_AS_TEXT")) options.SetNameValue("WRITE_METADATA_AS_TEXT", "YES");

    RasterOutput output;
    if (HostResult begun = output.begin(request.out); !begun.done()) return begun;
    CPLErrorReset();
    GDALDataset* written =
        driver->CreateCopy(output.path().c_str(), raster.get(), FALSE, options.List(), nullptr, nullptr);
    bool ok = written != nullptr;
    if (written != nullptr) {
        // Closing writes what the driver still holds; an error there fails the export.
        CPLErrorReset();
        GDALClose(written);
        ok = CPLGetLastErrorType() != CE_Failure && CPLGetLastErrorType() != CE_Fatal;
    }
    if (!ok) {
        return host_failure(
            FileOutcome::WRITE_FAILED,
            request.out + ": cannot write it as " + driver->GetDescription() + " (" + gdal_reason("write error") + ")");
    }
    if (HostResult placed = output.commit(); !placed.done()) return placed;
    return host_done();
}

}  // namespace hosttools
