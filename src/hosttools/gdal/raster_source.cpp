/*
 * Opens one band of a raster through GDAL, settles which part of it an import takes, and reads
 * that part as bytes, integers or reals. open_raster_source comes first: it fills the
 * RasterSource, whose dataset owns the band that the other functions read through.
 * choose_import_shape then checks a window against the raster's size and works out the ImportShape
 * that the read_band functions pass to read_window. read_source_window stands apart from that
 * path: it takes plain lines at full resolution and deals itself with blocks a GeoTIFF never
 * wrote.
 */
#include "hosttools/gdal/raster_source.h"

#include <cpl_conv.h>
#include <gdal_rat.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "hosttools/files/dat_image.h"
#include "hosttools/gdal/gdal_session.h"

namespace hosttools {

namespace {

// The offset within the window of the pixel that stands for block i.
long long block_centre(long long i, long long sample, long long size) {
    // With size 10 and sample 4 the blocks give 2, 6 and, cut from 10, 9.
    return std::min(i * sample + sample / 2, size - 1);
}

// T must be the C++ type that matches type, since GDAL writes straight into the vector's memory.
// The casts to int rely on a shape already checked against the raster's size.
template <typename T>
bool read_window(const RasterSource& source, const ImportShape& shape, GDALDataType type, std::vector<T>& values,
                 std::string& reason) {
    const auto pixels = static_cast<int>(shape.pixels);
    const auto lines = static_cast<int>(shape.lines);
    const auto width = static_cast<int>(shape.width);
    values.assign(static_cast<size_t>(pixels) * static_cast<size_t>(lines), T{});
    CPLErrorReset();
    bool ok = true;
    // With sample 1 pixels equals width and lines equals height, so one call reads the window
    // without resampling.
    if (shape.sample == 1) {
        ok = source.band->RasterIO(GF_Read, static_cast<int>(shape.x), static_cast<int>(shape.y), width,
                                   static_cast<int>(shape.height), values.data(), pixels, lines, type, 0, 0,
                                   nullptr) == CE_None;
    } else {
        // Output pixel i is the centre of block i (right of the middle for an
        // even sample, as GDAL's nearest neighbour rounds), so the picture sits
        // where the geotransform of S x S blocks puts it. A last block cut by the
        // window takes its pixel inside the window. Whole lines are read and picked.
        std::vector<T> line(static_cast<size_t>(width));
        for (int j = 0; j < lines && ok; ++j) {
            const auto y = static_cast<int>(shape.y + block_centre(j, shape.sample, shape.height));
            ok = source.band->RasterIO(GF_Read, static_cast<int>(shape.x), y, width, 1, line.data(), width, 1, type, 0,
                                       0, nullptr) == CE_None;
            // The line buffer is reused for each j, so its pixels are picked out before the next
            // read overwrites them. After a failed read the loop ends and the values are of no use
            // to the caller.
            T* out = values.data() + static_cast<size_t>(j) * static_cast<size_t>(pixels);
            for (int i = 0; i < pixels; ++i) out[i] = line[static_cast<size_t>(block_centre(i, shape.sample, width))];
        }
    }
    if (!ok) reason = "cannot read band " + std::to_string(source.band_number) + " (" + gdal_reason("read error") + ")";
    return ok;
}

// The value a row of a raster attribute table names: its value column, else
// the row's bin of a table with linear binning, else the row itself.
double row_value(const GDALRasterAttributeTable& table, int row, int value_column) {
    // With linear binning from 10 in steps of 5, row 3 stands for 25.
    if (value_column >= 0) return table.GetValueAsDouble(row, value_column);
    double first = 0;
    double size = 1;
    if (table.GetLinearBinning(&first, &size)) return first + row * size;
    return row;
}

// Category names by value, else the name column of the raster attribute table.
void read_class_names(GDALRasterBand& band, std::vector<formats::ClassName>& names, bool& has_table) {
    names.clear();
    has_table = false;
    // One slot for each 8-bit value; an empty slot means no name yet. A table that names only
    // values above 255 still sets has_table but gives no names.
    std::vector<std::string> by_value(256);
    // A GeoTIFF's .aux.xml is read on asking for the table, not on asking for
    // the category names: the table first, so the names there are seen too.
    const GDALRasterAttributeTable* attributes = band.GetDefaultRAT();
    if (char** categories = band.GetCategoryNames(); categories != nullptr && categories[0] != nullptr) {
        has_table = true;
        for (int value = 0; categories[value] != nullptr && value < 256; ++value) by_value[value] = categories[value];
    } else if (const GDALRasterAttributeTable* table = attributes;
               table != nullptr && table->GetRowCount() > 0 && table->GetTableType() != GRTT_ATHEMATIC) {
        // An athematic table describes ranges of a continuous band, not classes.
        has_table = true;
        // Without a column marked as the name, the first column of strings serves. If there is
        // none either, the row loop below does nothing and the table counts as one without names.
        int name_column = table->GetColOfUsage(GFU_Name);
        for (int c = 0; name_column < 0 && c < table->GetColumnCount(); ++c) {
            if (table->GetTypeOfCol(c) == GFT_String) name_column = c;
        }
        int value_column = table->GetColOfUsage(GFU_MinMax);
        if (value_column < 0) value_column = table->GetColOfUsage(GFU_Min);
        for (int row = 0; name_column >= 0 && row < table->GetRowCount(); ++row) {
            // The tests come before the cast to an index: 2.5, -1, 256 and NaN (which differs from
            // its own floor) are all passed over. When two rows name the same value, the first
            // name that is not empty stays.
            const double value = row_value(*table, row, value_column);
            if (value != std::floor(value) || value < 0 || value > 255 || !by_value[static_cast<size_t>(value)].empty())
                continue;
            const char* name = table->GetValueAsString(row, name_column);
            if (name != nullptr) by_value[static_cast<size_t>(value)] = name;
        }
    }
    // Walking the slots in order gives the increasing, duplicate-free list that RasterSource
    // promises. Names of blanks alone are dropped; others keep their blanks.
    for (int value = 0; value < 256; ++value) {
        const std::string& name = by_value[static_cast<size_t>(value)];
        if (name.find_first_not_of(" \t") != std::string::npos) names.push_back({value, name});
    }
}

}  // namespace

// Expects a fresh RasterSource: the signed flag, scale, offset and colour table are set only where
// they apply, so those of an earlier band would remain. After a failure the source may be partly
// filled.
HostResult open_raster_source(const std::string& path, int band_number, RasterSource& source) {
    using formats::FileOutcome;
    // With an error code exists does not throw; a path it cannot examine counts as missing. GDAL's
    // virtual names that are no path on disk, such as /vsimem/, are refused here too.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return host_failure(FileOutcome::INPUT_OPEN_FAILED, "no such file");
    }
    CPLErrorReset();
    source.dataset.reset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR));
    if (!source.dataset) {
        return host_failure(FileOutcome::FORMAT_REFUSED,
                            "GDAL cannot read it as a raster (" + gdal_reason("unknown format") + ")");
    }
    source.band_count = source.dataset->GetRasterCount();
    // Bands count from 1, as in GDAL. A file that opens with no raster band at all is refused here
    // for any number.
    if (band_number < 1 || band_number > source.band_count) {
        return host_failure(
            FileOutcome::FORMAT_REFUSED,
            "there is no band " + std::to_string(band_number) + ", the file has " +
                (source.band_count == 1 ? std::string("1 band") : std::to_string(source.band_count) + " bands"));
    }
    source.band_number = band_number;
    source.band = source.dataset->GetRasterBand(band_number);
    // Only a GeoTIFF leaves blocks out (SPARSE_OK), and only it says where they are.
    source.may_be_sparse =
        source.dataset->GetDriver() != nullptr && std::string(source.dataset->GetDriver()->GetDescription()) == "GTiff";
    source.raster_pixels = source.dataset->GetRasterXSize();
    source.raster_lines = source.dataset->GetRasterYSize();
    const GDALDataType type = source.band->GetRasterDataType();
    source.type_name = GDALGetDataTypeName(type);
    if (GDALDataTypeIsComplex(type)) {
        return host_failure(FileOutcome::FORMAT_REFUSED, "band " + std::to_string(band_number) +
                                                             " holds complex values (" + source.type_name +
                                                             "); only real values make an image");
    }
    if (type == GDT_Byte) {
        // A Byte band can be marked as signed only through this metadata item; its data type
        // remains GDT_Byte, which is why sign_bytes has work to do later.
        const char* pixel_type = source.band->GetMetadataItem("PIXELTYPE", "IMAGE_STRUCTURE");
        source.signed_8_bit = pixel_type != nullptr && std::string(pixel_type) == "SIGNEDBYTE";
        source.unsigned_8_bit = !source.signed_8_bit;
        if (source.signed_8_bit) source.type_name = "signed Byte";
    }
#if GDAL_VERSION_NUM >= 3070000
    // GDT_Int8 exists only from GDAL 3.7 on, so older headers would not compile this line.
    if (type == GDT_Int8) source.signed_8_bit = true;
#endif
    // Int8 comes in through signed_8_bit, so it need not be named here.
    source.small_integers = type == GDT_Byte || type == GDT_UInt16 || type == GDT_Int16 || source.signed_8_bit;
    int has_no_data = 0;
    // The narrowing below matters for equality: a declared 0.1 becomes 0.100000001..., which is
    // what the band's pixels hold, while the double 0.1 would match none of them.
    source.no_data = source.band->GetNoDataValue(&has_no_data);
    source.has_no_data = has_no_data != 0;
    // A Float32 band holds its no-data value in single precision.
    if (source.has_no_data && type == GDT_Float32) source.no_data = static_cast<float>(source.no_data);
    int has_scale = 0;
    int has_offset = 0;
    const double scale = source.band->GetScale(&has_scale);
    const double offset = source.band->GetOffset(&has_offset);
    // A band that declares neither keeps scale 1 and offset 0, which leave raw values unchanged.
    if (has_scale != 0) source.scale = scale;
    if (has_offset != 0) source.offset = offset;
    // A colour table on a band not interpreted as a palette is left aside, so it does not turn the
    // band into a class map.
    if (source.band->GetColorInterpretation() == GCI_PaletteIndex) source.colour_table = source.band->GetColorTable();
    source.integer_type = GDALDataTypeIsInteger(type) != 0;
    read_class_names(*source.band, source.class_names, source.has_class_table);
    return host_done();
}

// Needs x and y of at least 0, a width and height of at least 1 and, without fit, a sample of at
// least 1, as the sample divides below. On false the shape holds the refused window, with pixels
// and lines still 0.
bool choose_import_shape(const RasterSource& source, const RasterWindow& window, long long sample, bool fit,
                         ImportShape& shape, std::string& reason) {
    shape = ImportShape{};
    if (window.given) {
        shape.x = window.x;
        shape.y = window.y;
        shape.width = window.width;
        shape.height = window.height;
        // Compared without adding, so no offset is large enough to wrap around.
        if (shape.x > source.raster_pixels || shape.width > source.raster_pixels - shape.x ||
            shape.y > source.raster_lines || shape.height > source.raster_lines - shape.y) {
            // Partly means that the window's first pixel is inside. In a raster 100 wide, x 90
            // with width 20 lies partly outside, x 100 wholly.
            const bool partly = shape.x < source.raster_pixels && shape.y < source.raster_lines;
            reason = "the window " + std::to_string(shape.x) + " " + std::to_string(shape.y) + " " +
                     std::to_string(shape.width) + " " + std::to_string(shape.height) + " lies " +
                     (partly ? "partly " : "") + "outside the raster of " + std::to_string(source.raster_pixels) +
                     " x " + std::to_string(source.raster_lines) + " pixels";
            return false;
        }
    } else {
        shape.width = source.raster_pixels;
        shape.height = source.raster_lines;
    }
    if (fit) {
        // Replaces the sample passed in by the larger of the two ratios, each rounded up, and
        // never below 1, so small rasters are not enlarged. A window of 1025 x 300 needs 3 across
        // and 2 down, so 3, and gives 342 x 100 pixels.
        sample = std::max({1LL, (shape.width + WORKBENCH_PIXELS - 1) / WORKBENCH_PIXELS,
                           (shape.height + WORKBENCH_LINES - 1) / WORKBENCH_LINES});
    }
    shape.sample = sample;
    // Rounds up without adding the sample to the width, so a huge sample cannot overflow. Width 10
    // with sample 4 gives 3 pixels, the last for a block of two columns.
    shape.pixels = 1 + (shape.width - 1) / sample;
    shape.lines = 1 + (shape.height - 1) / sample;
    return true;
}

bool read_band_bytes(const RasterSource& source, const ImportShape& shape, std::vector<uint8_t>& values,
                     std::string& reason) {
    // GDAL rounds and clips wider types to 0-255, so 300 arrives as 255. The sign is not restored
    // here: in a Byte band marked as signed, -1 arrives as 255.
    return read_window(source, shape, GDT_Byte, values, reason);
}

// T must hold negative numbers, as int32_t and double do. An Int8 band returns early because GDAL
// already delivers its negative values.
template <typename T>
void sign_bytes(const RasterSource& source, std::vector<T>& values) {
    // Before Int8 a signed byte band was a Byte band with a mark, read as 0-255.
    if (!source.signed_8_bit || source.band->GetRasterDataType() != GDT_Byte) return;
    // 127 stays, 128 becomes -128 and 255 becomes -1.
    for (T& v : values) {
        if (v >= 128) v -= 256;
    }
}

bool read_band_integers(const RasterSource& source, const ImportShape& shape, std::vector<int32_t>& values,
                        std::string& reason) {
    if (!read_window(source, shape, GDT_Int32, values, reason)) return false;
    sign_bytes(source, values);
    return true;
}

bool read_band_values(const RasterSource& source, const ImportShape& shape, std::vector<double>& values,
                      std::string& reason) {
    // The values are raw: the band's scale and offset are not applied. Doubles hold integers of up
    // to 32 bits exactly.
    if (!read_window(source, shape, GDT_Float64, values, reason)) return false;
    sign_bytes(source, values);
    return true;
}

namespace {

// Only UNWRITTEN lets the reader go without GDAL; MIXED is read like WRITTEN.
enum class Blocks { WRITTEN, UNWRITTEN, MIXED };

// Whether the GeoTIFF wrote the blocks under the window: a block it never
// wrote has no offset in the file.
Blocks blocks_under(GDALRasterBand& band, int x, int first, int width, int lines) {
    int block_pixels = 1;
    int block_lines = 1;
    band.GetBlockSize(&block_pixels, &block_lines);
    block_pixels = std::max(1, block_pixels);
    block_lines = std::max(1, block_lines);
    bool written = false;
    bool unwritten = false;
    for (int row = first / block_lines; row <= (first + lines - 1) / block_lines; ++row) {
        for (int column = x / block_pixels; column <= (x + width - 1) / block_pixels; ++column) {
            // GDAL's name for the item has the block's column before its row.
            const std::string name = "BLOCK_OFFSET_" + std::to_string(column) + "_" + std::to_string(row);
            (band.GetMetadataItem(name.c_str(), "TIFF") == nullptr ? unwritten : written) = true;
            if (written && unwritten) return Blocks::MIXED;
        }
    }
    return unwritten ? Blocks::UNWRITTEN : Blocks::WRITTEN;
}

// What GDAL gives an unwritten block: the no-data value in the band's own
// type (so rounded and clipped as the band holds it), else 0, then as type.
void fill_unwritten(GDALRasterBand& band, GDALDataType type, void* out, size_t count) {
    int has_no_data = 0;
    const double no_data = band.GetNoDataValue(&has_no_data);
    const double value = has_no_data != 0 ? no_data : 0.0;
    // Sixteen bytes hold one value of GDAL's largest pixel type, a pair of doubles.
    std::array<unsigned char, 16> stored{};
    // Going through the band's type matters: a no-data value of -9999 on a Byte band is stored as
    // 0, so 0 is given out, not -9999.
    GDALCopyWords64(&value, GDT_Float64, 0, stored.data(), band.GetRasterDataType(), 0, 1);
    // A source step of 0 repeats the one stored value count times.
    GDALCopyWords64(stored.data(), band.GetRasterDataType(), 0, out, type, GDALGetDataTypeSizeBytes(type),
                    static_cast<GPtrDiff_t>(count));
}

bool read_lines_of(GDALRasterBand& band, int x, int first, int width, int lines, GDALDataType type, void* out) {
    return band.RasterIO(GF_Read, x, first, width, lines, out, width, lines, type, 0, 0, nullptr) == CE_None;
}

}  // namespace

bool read_source_window(const RasterSource& source, int x, int first, int width, int lines, GDALDataType type,
                        void* out) {
    CPLErrorReset();
    GDALRasterBand& band = *source.band;
    // An empty window succeeds and leaves out untouched; blocks_under could not take one.
    if (width < 1 || lines < 1) return true;
    if (!source.may_be_sparse) return read_lines_of(band, x, first, width, lines, type, out);
    int block_pixels = 1;
    int block_lines = 1;
    band.GetBlockSize(&block_pixels, &block_lines);
    block_lines = std::max(1, block_lines);
    const size_t line_bytes = static_cast<size_t>(width) * static_cast<size_t>(GDALGetDataTypeSizeBytes(type));
    auto* bytes = static_cast<unsigned char*>(out);
    // Row of blocks after row of blocks; the written rows in a run are read together.
    int run = first;
    // run is the first line not yet delivered. read_run reads from there up to end, to the
    // matching place in out, and moves run on; with nothing pending it succeeds without a read.
    const auto read_run = [&](int end) {
        const bool ok = end == run || read_lines_of(band, x, run, width, end - run, type,
                                                    bytes + static_cast<size_t>(run - first) * line_bytes);
        run = end;
        return ok;
    };
    for (int row_first = first; row_first < first + lines;) {
        const int row_end = std::min(first + lines, (row_first / block_lines + 1) * block_lines);
        if (blocks_under(band, x, row_first, width, row_end - row_first) == Blocks::UNWRITTEN) {
            // The pending lines must be read before run jumps past the filled ones, or they would
            // never reach out.
            if (!read_run(row_first)) return false;
            fill_unwritten(band, type, bytes + static_cast<size_t>(row_first - first) * line_bytes,
                           static_cast<size_t>(row_end - row_first) * static_cast<size_t>(width));
            run = row_end;
        }
        row_first = row_end;
    }
    // Delivers the written lines still pending at the end, if there are any.
    return read_run(first + lines);
}

Georeferencing source_georeferencing(const RasterSource& source) {
    Georeferencing georeferencing;
    // This describes the whole raster; the shift and sample of an import's window are not taken
    // into account here.
    georeferencing.has_geotransform = source.dataset->GetGeoTransform(georeferencing.geotransform.data()) == CE_None;
    if (const OGRSpatialReference* srs = source.dataset->GetSpatialRef(); srs != nullptr && !srs->IsEmpty()) {
        char* wkt = nullptr;
        // One line, because the WKT is kept on a single line in Georeferencing.
        const char* options[] = {"FORMAT=WKT2_2019", "MULTILINE=NO", nullptr};
        if (srs->exportToWkt(&wkt, options) == OGRERR_NONE && wkt != nullptr) georeferencing.spatial_reference = wkt;
        // The text is allocated by GDAL and is ours to free, also when the export failed; CPLFree
        // accepts null.
        CPLFree(wkt);
    }
    return georeferencing;
}

}  // namespace hosttools
